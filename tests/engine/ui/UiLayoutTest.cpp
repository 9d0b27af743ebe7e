#include <gtest/gtest.h>

#include <string>

#include "engine/storage/DataReader.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// A box turned inside out on an axis (its far anchor before its near one) is a bad value of the file,
// named with its key: a button laid out so can never be pressed, and a run would wait for it forever.
TEST(UiLayoutData, AnchorsTurnedInsideOutAreNamedWithTheirKey) {
    struct Case {
        const char* layout;
        const char* key;
    };
    const Case cases[] = {
        {R"({"anchorMin": [0.5, 1], "anchorMax": [0, 1], "position": [0, 0], "size": [480, 150]})",
         "anchorMax"},
        {R"({"anchorMin": [0, 0.6], "anchorMax": [1, 0.5], "position": [0, 0], "size": [0, 0]})",
         "anchorMax"},
        {R"({"anchorMin": [0, 1], "anchorMax": [0.5, 1], "position": [0, 0], "size": [0, 0],
             "compact": {"anchorMin": [0.8, 1]}})",
         "compact.anchorMin"},
        {R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "position": [0, 0], "size": [0, 0],
             "landscape": {"anchorMax": [0.5, 0.5], "anchorMin": [0.6, 0]}})",
         "landscape.anchorMax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        try {
            UiLayout::Read(DataReader::FromJson("ui/Box.json", nlohmann::json::parse(c.layout)));
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("ui/Box.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.key), std::string::npos) << message;
        }
    }
    // A box of no width is still a box: a point anchor, or a stretch narrowed by its size.
    EXPECT_NO_THROW(UiLayout::Read(DataReader::FromJson(
        "ui/Box.json", nlohmann::json::parse(R"({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
            "position": [0, 0], "size": [480, 150], "compact": {"anchorMin": [0, 1], "anchorMax": [1, 1]}})"))));
}

}  // namespace
}  // namespace engine
