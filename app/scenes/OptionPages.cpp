/*
 * Builds a panel of options with two tabs, a page of rows behind each and a footer, sized from a
 * data file. The constructor makes the tabs, pages and footer; the caller then adds rows, and each
 * row only records its height. Finish comes last: it measures the collected rows, gives the
 * objects a portrait and a landscape layout and ties the tabs to the pages. Rows added after it
 * would not be placed.
 */
#include "app/scenes/OptionPages.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TabGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "services/OptionStepper.h"
#include "services/OptionSwitch.h"

using engine::GameObject;
using engine::UiBuilder;
using engine::UiLayout;
using engine::Vector2;

namespace {

// Anchors are fractions of the parent. Where the two anchors differ on an axis, the callers give
// the size relative to the span between them, so -60 means 60 less than the full width; where they
// are equal, it is the size itself.
UiLayout Box(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    UiLayout layout;
    layout.anchorMin = anchorMin;
    layout.anchorMax = anchorMax;
    layout.pivot = pivot;
    layout.position = position;
    layout.size = size;
    return layout;
}

// Uses the layout component already on the object if there is one, so a second call replaces the
// values instead of adding another component.
void Turned(GameObject* object, const UiLayout& portrait, const UiLayout& landscape) {
    auto* layout = object->GetComponent<engine::OrientationLayout>();
    if (!layout) layout = object->AddComponent<engine::OrientationLayout>();
    layout->portrait = portrait;
    layout->landscape = landscape;
    layout->compact.reset();  // the rows stretch: one upright form holds at every size
    layout->Apply();
}

// The name does double duty: it is the key under "options" in the data file and the base of the
// row's object name.
std::string OptionKey(PlayerOption option) {
    return std::string(kPlayerOptionNames.Name(option));
}

// An option that tops out at 1 becomes a switch; one that goes higher gets a stepper.
bool IsSwitch(PlayerOption option) {
    return PlayerOptions::Highest(option) == 1;
}

}  // namespace

OptionPages::OptionPages(GameObject* panel, Look look)
    : data_(engine::DataReader::Open("ui/Options.json")), look_(look), panel_(panel) {
    const std::vector<std::string> names = data_.Strings("tabs");
    // The layout counts on two tabs, as TwoColumns reserves the height of exactly two when they
    // are stacked.
    if (names.size() != 2) data_.Fail("tabs", "expected the sound and the access page");
    GameObject* tabs = UiBuilder::CreateRect("Tabs", panel, UiLayout::Full())->gameObject();
    GameObject* pages = UiBuilder::CreateRect("Pages", panel, UiLayout::Full())->gameObject();
    const int tabFont = data_.Int("tabFontSize", 8, 200);
    for (const std::string& name : names) {
        // The button gets an empty caption and a separate label, so that font size and colour can
        // be set here.
        engine::Button* tab = UiBuilder::CreateButton(name + "Tab", tabs, UiLayout::Full(), "");
        // Dark on both the lit and the unlit tab.
        UiBuilder::CreateText("Label", tab->gameObject(), UiLayout::Full(), name, tabFont)->color = look.dark;
        tabs_.push_back(tab);
        // Tabs and pages are filled in the same loop, so equal positions belong together; Finish
        // hands them to the tab group in that order.
        pages_.push_back({UiBuilder::CreateRect(name + "Page", pages, UiLayout::Full())->gameObject(), {}});
    }
    footer_ = UiBuilder::CreateRect("Footer", panel, UiLayout::Full())->gameObject();
}

// Finds the page by its object's address; an object that matches none falls back to the first
// page.
OptionPages::Page& OptionPages::PageOf(GameObject* page) {
    for (Page& p : pages_)
        if (p.object == page) return p;
    return pages_.front();
}

// The row first fills the whole page; its real place follows from its height and its position in
// the list, so the order of the calls is the order from top to bottom.
GameObject* OptionPages::AddRow(GameObject* page, const std::string& name, float height) {
    GameObject* row = UiBuilder::CreateRect(name, page, UiLayout::Full())->gameObject();
    PageOf(page).rows.push_back({row, height});
    return row;
}

engine::Button* OptionPages::SwitchRow(GameObject* page, const std::string& name, const std::string& caption,
                                       engine::Text*& state) {
    GameObject* row = AddRow(page, name + "Row", data_.Float("rowHeight", 40.0f, 400.0f));
    engine::Button* button = UiBuilder::CreateButton(name, row, UiLayout::Full(), "");
    const int font = data_.Int("fontSize", 8, 200);
    // The caption has the left 78 percent and the state the rest. The shift of 15 together with a
    // width 30 smaller puts the whole inset at the outer edge: 30 on the caption's left, none at
    // the seam between the two.
    auto* text =
        UiBuilder::CreateText("Caption", button->gameObject(),
                              Box({0, 0}, {0.78f, 1}, {0.5f, 0.5f}, {15, 0}, {-30, 0}), caption, font);
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->color = look_.text;
    // Handed back through the reference parameter, so the caller can connect it to whatever
    // changes the state.
    state = UiBuilder::CreateText("State", button->gameObject(),
                                  Box({0.78f, 0}, {1, 1}, {0.5f, 0.5f}, {-15, 0}, {-30, 0}), "ON", font);
    state->alignment = engine::TextAnchor::MiddleRight;
    state->color = look_.text;
    return button;
}

void OptionPages::OptionRow(GameObject* page, PlayerOption option, const std::function<void()>& click) {
    const engine::DataReader entry = data_.Object("options").Object(OptionKey(option));
    const std::string caption = entry.String("caption");
    if (IsSwitch(option)) {
        engine::Text* state = nullptr;
        engine::Button* button = SwitchRow(page, OptionKey(option), caption, state);
        auto* control = button->gameObject()->AddComponent<OptionSwitch>();
        control->option = option;
        control->image = button->GetComponent<engine::Image>();
        control->stateText = state;
        control->onColor = look_.on;
        control->offColor = look_.off;
        // The callback is copied into the lambda, because the reference parameter may be gone when
        // the event fires. The lambda also drops the event's bool, which click does not take.
        control->flipped.Subscribe([click](bool) { click(); });
        return;
    }
    const float captionHeight = data_.Float("captionHeight", 20.0f, 200.0f);
    const float stepperHeight = data_.Float("stepperHeight", 40.0f, 300.0f);
    const float buttonWidth = data_.Float("stepButtonWidth", 40.0f, 400.0f);
    const float valueWidth = data_.Float("stepValueWidth", 40.0f, 400.0f);
    const float gap = data_.Float("rowGap", 0.0f, 100.0f);
    const int font = data_.Int("fontSize", 8, 200);
    GameObject* row = AddRow(page, OptionKey(option), captionHeight + stepperHeight);
    // A faint band holds the caption and its buttons together.
    UiBuilder::CreateImage("Band", row, UiLayout::Full(), look_.band)->raycastTarget = false;
    // The same inset on both sides: a long caption is set smaller before it reaches the band's right end.
    auto* text =
        UiBuilder::CreateText("Caption", row->transform().Find("Band")->gameObject(),
                              Box({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-60, captionHeight}), caption, font);
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->color = look_.text;
    // Two buttons, the value and a gap on either side: widths of 100 and 160 with a gap of 10 give
    // 380. The gaps need no placing of their own, since the buttons sit at the ends and the value
    // in the middle.
    const float width = 2.0f * buttonWidth + valueWidth + 2.0f * gap;
    GameObject* controls =
        UiBuilder::CreateRect("Controls", row->transform().Find("Band")->gameObject(),
                              Box({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {width, stepperHeight}))
            ->gameObject();
    // One x serves as anchor and pivot: 0 sets the button's left edge on the left end, 1 its right
    // edge on the right end.
    auto button = [&](const char* name, const char* sign, float x) {
        engine::Button* b = UiBuilder::CreateButton(
            name, controls, Box({x, 0.5f}, {x, 0.5f}, {x, 0.5f}, {0, 0}, {buttonWidth, stepperHeight}), sign);
        b->GetComponent<engine::Image>()->color = look_.button;
        // The label is looked up by name, and the colour is left alone if there is none.
        if (engine::Transform* label = b->transform().Find("Label"))
            label->gameObject()->GetComponent<engine::Text>()->color = look_.dark;
        return b;
    };
    auto* stepper = row->AddComponent<OptionStepper>();
    stepper->option = option;
    stepper->step = entry.Int("step", 1, 50);
    stepper->less = button("Less", "\u2212", 0.0f);
    stepper->more = button("More", "+", 1.0f);
    stepper->valueText = UiBuilder::CreateText(
        "Value", controls, Box({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {valueWidth, 0}), "100%", font);
    stepper->valueText->color = look_.text;
    stepper->stepped.Subscribe(click);
}

engine::Text* OptionPages::NoteRow(GameObject* page, const std::string& text) {
    GameObject* row = AddRow(page, "Note", data_.Float("captionHeight", 20.0f, 200.0f));
    // Three quarters of the normal font size; multiplying first keeps the integer division exact
    // enough, so 30 gives 22 and not 0.
    auto* note =
        UiBuilder::CreateText("Note", row, UiLayout::Full(), text, data_.Int("fontSize", 8, 200) * 3 / 4);
    note->color = look_.text;
    return note;
}

// Makes the next row added the first of the second column, so it has to be called between the
// rows. After three rows the mark is 3.
void OptionPages::ColumnBreak(GameObject* page) {
    Page& p = PageOf(page);
    p.secondColumn = p.rows.size();
}

// Returns the tallest column of all pages, so the panel keeps its size when the tab changes. Rows
// of 80, 80 and 120 with a gap of 10 need 300 in one column; with a break after the second row,
// the columns need 170 and 120, so 170.
float OptionPages::PageHeight(int columns) const {
    const float gap = data_.Float("rowGap", 0.0f, 100.0f);
    float tallest = 0.0f;
    for (const Page& page : pages_) {
        float column = 0.0f;
        for (size_t i = 0; i < page.rows.size(); ++i) {
            const bool first = i == 0 || (columns == 2 && i == page.SecondColumn());
            column = (first ? 0.0f : column + gap) + page.rows[i].height;
            tallest = std::max(tallest, column);
        }
    }
    return tallest;
}

// Adds a tab group each time it runs, so it is meant to be called once.
void OptionPages::Finish() {
    const float margin = data_.Float("margin", 0.0f, 200.0f);
    const float pad = data_.Float("padding", 0.0f, 200.0f);
    const float gap = data_.Float("rowGap", 0.0f, 100.0f);
    const float tabHeight = data_.Float("tabHeight", 40.0f, 300.0f);
    const float footerHeight = data_.Float("footerHeight", 40.0f, 300.0f);
    TwoColumns(data_.Float("landscapeWidth", 600.0f, 4000.0f), pad, gap, tabHeight,
               data_.Float("tabWidth", 100.0f, 800.0f), footerHeight, margin);
    auto* group = panel_->AddComponent<engine::TabGroup>();
    group->tabs = tabs_;
    for (const Page& page : pages_)
        group->pages.push_back(page.object);
    group->selectedColor = look_.tab;
    group->otherColor = look_.otherTab;
}

// Upright in one column; on its side the tabs and the footer stand at the left of two columns of rows.
void OptionPages::TwoColumns(float width, float pad, float gap, float tabHeight, float tabWidth,
                             float footerHeight, float margin) {
    const float tall = PageHeight(1), wide = PageHeight(2);
    const float tabsTall = 2.0f * tabHeight + gap;
    // With a pad of 20, tabs of 80, rows of 300 and a footer of 90 this is 550.
    const float portraitHeight = pad + tabHeight + pad + tall + pad + footerHeight + pad;
    // The taller side decides: the rows, or the stacked tabs with the footer below them. With rows
    // of 170, tabs of 170, a pad of 20 and a footer of 90, that is 280 plus two pads, 320.
    const float landscapeHeight = pad + std::max(wide, tabsTall + pad + footerHeight) + pad;
    Turned(panel_, Box({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-2.0f * margin, portraitHeight}),
           Box({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, landscapeHeight}));
    // The tabs' container was not kept by the constructor, so it is reached as the parent of the
    // first tab; the pages' container below likewise.
    Turned(tabs_.front()->transform().parent()->gameObject(),
           Box({0, 1}, {1, 1}, {0.5f, 1}, {0, -pad}, {-2.0f * pad, tabHeight}),
           Box({0, 1}, {0, 1}, {0, 1}, {pad, -pad}, {tabWidth, tabsTall}));
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const float n = static_cast<float>(tabs_.size()), k = static_cast<float>(i);
        // Upright, the tabs share the width from left to right. On its side they are stacked, and
        // as anchor 1 is the top, the first of two spans 0.5 to 1.
        Turned(tabs_[i]->gameObject(), Box({k / n, 0}, {(k + 1) / n, 1}, {0.5f, 0.5f}, {0, 0}, {-gap, 0}),
               Box({0, 1 - (k + 1) / n}, {1, 1 - k / n}, {0.5f, 0.5f}, {0, 0}, {0, -gap}));
    }
    // Upright, the pages begin below the tabs and two pads. On its side, the width gives up the
    // tab column and three pads: left of the tabs, between the two and at the right edge.
    Turned(pages_.front().object->transform().parent()->gameObject(),
           Box({0, 1}, {1, 1}, {0.5f, 1}, {0, -(2.0f * pad + tabHeight)}, {-2.0f * pad, tall}),
           Box({0, 1}, {1, 1}, {1, 1}, {-pad, -pad}, {-(3.0f * pad + tabWidth), wide}));
    Turned(footer_, Box({0, 0}, {1, 0}, {0.5f, 0}, {0, pad}, {-2.0f * pad, footerHeight}),
           Box({0, 0}, {0, 0}, {0, 0}, {pad, pad}, {tabWidth, footerHeight}));
    for (const Page& page : pages_) {
        // Two offsets run side by side: down for the single column, across for two. Rows of 80, 80
        // and 120 with a gap of 10 and a break after the second get 0, 90, 180 and 0, 90, 0.
        float down = 0.0f, across = 0.0f;
        for (size_t i = 0; i < page.rows.size(); ++i) {
            const Row& row = page.rows[i];
            const float column = i < page.SecondColumn() ? 0.0f : 1.0f;
            if (i == page.SecondColumn()) across = 0.0f;
            // Column 0 spans the left half and column 1 the right; taking the gap off each row's
            // width leaves half a gap on either side.
            Turned(row.object, Box({0, 1}, {1, 1}, {0.5f, 1}, {0, -down}, {0, row.height}),
                   Box({column / 2, 1}, {(column + 1) / 2, 1}, {0.5f, 1}, {0, -across}, {-gap, row.height}));
            down += row.height + gap;
            across += row.height + gap;
        }
    }
}
