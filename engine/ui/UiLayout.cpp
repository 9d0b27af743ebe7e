#include "engine/ui/UiLayout.h"

#include "engine/storage/DataReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Vector2 ReadPair(const DataReader& reader, const std::string& key) {
    const std::vector<float> values = reader.Floats(key);
    if (values.size() != 2) reader.Fail(key, "expected two numbers");
    return Vector2(values[0], values[1]);
}

}  // namespace

UiLayout UiLayout::Read(const DataReader& reader) {
    UiLayout layout;
    layout.anchorMin = ReadPair(reader, "anchorMin");
    layout.anchorMax = ReadPair(reader, "anchorMax");
    if (reader.Has("pivot")) layout.pivot = ReadPair(reader, "pivot");
    layout.position = ReadPair(reader, "position");
    layout.size = ReadPair(reader, "size");
    return layout;
}

UiLayout UiLayout::At(Vector2 anchor, Vector2 position, Vector2 size) {
    UiLayout layout;
    layout.anchorMin = layout.anchorMax = anchor;
    layout.position = position;
    layout.size = size;
    return layout;
}

UiLayout UiLayout::Full() {
    UiLayout layout;
    layout.anchorMin = Vector2(0.0f, 0.0f);
    layout.anchorMax = Vector2(1.0f, 1.0f);
    layout.size = Vector2(0.0f, 0.0f);
    return layout;
}

void UiLayout::ApplyTo(RectTransform& rect) const {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

}  // namespace engine
