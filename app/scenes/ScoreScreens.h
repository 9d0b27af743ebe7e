#pragma once

class ScoreDoubleView;
class ScoreView;

// Fills the score screen and the double-points popup of the race scene's
// interface, laid out from data/ui/ScoreScreens.json.
struct ScoreScreens {
    static void BuildScoreView(ScoreView& view);
    static void BuildDoublePopup(ScoreDoubleView& popup);
};
