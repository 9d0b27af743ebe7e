#pragma once

class Character;
class DebugController;
class ViewController;
class IronTubeView;
class PauseView;
class RateUsView;
class SettingsView;
class SkinUnlockView;
class SkinsView;
class StartView;

// The race scene's menus and their entry points, laid out from
// data/ui/RaceMenus.json into popups that RaceScreens made.
struct RaceMenus {
    static void BuildStartEntries(StartView& start);
    static void BuildPauseEntry(PauseView& pause);
    static void BuildSettings(SettingsView& view);
    static void BuildSkins(SkinsView& view, Character* playerCharacter);
    static void BuildSkinUnlock(SkinUnlockView& view);
    static void BuildIronTube(IronTubeView& view);
    static void BuildRateUs(RateUsView& view);
    // The debug popup's rows and actions, and the frame-rate overlay with its stopwatch.
    static void BuildDebug(DebugController& debug, const ViewController& views);
};
