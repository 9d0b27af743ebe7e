#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/UiLayout.h"
#include "services/PlayerOptions.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The settings panel, the same in the race's popup and the park's menu: two
// pages behind tabs, "Sound" (the mode's own switches and the two volumes)
// and "Access" (interface size, colour-blind palette, reduced motion,
// tap-to-steer), and a footer for the way out. Laid out from
// data/ui/Options.json: the tabs on top, the rows in one column and the
// footer under them, the panel spanning an upright screen; on a screen on
// its side two columns of rows, with the tabs and the footer at the left. Every row stretches with its
// column, so the panel holds at every interface size.
class OptionPages {
  public:
    struct Look {
        engine::Color on, off, tab, otherTab, button, text, dark, band;
    };

    OptionPages(engine::GameObject* panel, Look look);
    // Lays the panel and its rows out; call once every row is added.
    void Finish();

    engine::GameObject* sound() const { return pages_[0].object; }
    engine::GameObject* access() const { return pages_[1].object; }
    // Where the caller puts its way out (Continue, Close).
    engine::GameObject* footer() const { return footer_; }

    // A row that is one button: its caption at the left, its state at the right.
    engine::Button* SwitchRow(engine::GameObject* page, const std::string& name, const std::string& caption,
                              engine::Text*& state);
    // One of the player's options, as a switch or as a stepper; `click` plays the mode's sound.
    void OptionRow(engine::GameObject* page, PlayerOption option, const std::function<void()>& click);
    // A line of small print under the rows.
    engine::Text* NoteRow(engine::GameObject* page, const std::string& text);
    // In two columns, the next row starts the second one (by default it is the middle row).
    void ColumnBreak(engine::GameObject* page);

  private:
    struct Row {
        engine::GameObject* object;
        float height;
    };
    struct Page {
        engine::GameObject* object;
        std::vector<Row> rows;
        size_t secondColumn = 0;  // 0: half way
        size_t SecondColumn() const { return secondColumn > 0 ? secondColumn : (rows.size() + 1) / 2; }
    };
    Page& PageOf(engine::GameObject* page);
    engine::GameObject* AddRow(engine::GameObject* page, const std::string& name, float height);
    // Tall enough for the longest column of any page with that many columns.
    float PageHeight(int columns) const;
    void TwoColumns(float width, float pad, float gap, float tabHeight, float tabWidth, float footerHeight,
                    float margin);

    engine::DataReader data_;
    Look look_;
    engine::GameObject* panel_;
    engine::GameObject* footer_ = nullptr;
    std::vector<engine::Button*> tabs_;
    std::vector<Page> pages_;
};
