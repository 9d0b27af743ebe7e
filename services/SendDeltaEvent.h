/*
 * Offers one call per kind of event, with the names and keys they are written under and the state
 * they share. The race mode first sets the missionValues and missionId suppliers. Mission calls
 * then take a map the caller has begun, and the others take plain arguments. A shop visit needs a
 * second call, SendVisitShopEvents, before it is written. The last pop-up and the last tutorial
 * step stay readable through getters, and each engine context has its own.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Context.h"

namespace Splashway::Logging {

// The race mode's richer analytics: missions, daily tasks, pop-up choices,
// shop visits, tutorial steps and currency transactions, each a set of named
// parameters written under its event name to the analytics log.
class SendDeltaEvent {
  public:
    using Parameters = std::map<std::string, std::string>;

    // The texts, not the constants' names, reach the log: dailyTask is written as "dailyTasks".
    struct EventNames {
        static constexpr const char* missionFailed = "missionFailed";
        static constexpr const char* missionCompleted = "missionCompleted";
        static constexpr const char* missionStarted = "missionStarted";
        static constexpr const char* dailyTask = "dailyTasks";
        static constexpr const char* popUp = "popUp";
        static constexpr const char* gameTransaction = "gameTransaction";
        static constexpr const char* visitShop = "visitShop";
        static constexpr const char* tutorialScheme = "tutorialScheme";
    };

    // Keys inside an event's params object. Some texts differ from their constant in capitals:
    // popupLocation is "popUpLocation" and popupName is "popUpName", but popupResult stays
    // "popupResult". Changing a text renames the logged field.
    struct EventParams {
        static constexpr const char* isTutorial = "isTutorial";
        static constexpr const char* missionID = "missionID";
        static constexpr const char* missionName = "missionName";
        static constexpr const char* missionStartedType = "missionStartedType";
        static constexpr const char* userXP = "userXP";
        static constexpr const char* popupLocation = "popUpLocation";
        static constexpr const char* popupResult = "popupResult";
        static constexpr const char* popupName = "popUpName";
        static constexpr const char* initiateType = "initiateType";
        static constexpr const char* skinName = "skinName";
        static constexpr const char* itemSpent = "itemSpent";
        static constexpr const char* amountSpent = "amountSpent";
        static constexpr const char* itemAcquire = "itemAcquire";
        static constexpr const char* amountAcquire = "amountAcquire";
        static constexpr const char* itemAcquireType = "itemAcquireType";
        static constexpr const char* visitResult = "visitResult";
        static constexpr const char* paymentType = "paymentType";
        static constexpr const char* precoinAmount = "precoinAmount";
        static constexpr const char* itemAcquired = "itemAcquired";
        static constexpr const char* buttonSource = "buttonSource";
        static constexpr const char* locationSource = "locationSource";
        static constexpr const char* currencyName = "currencyName";
        static constexpr const char* upgradeBeforeIND = "upgradeBeforeIND";
        static constexpr const char* userScore = "userScore";
        static constexpr const char* userLevel = "userLevel";
        static constexpr const char* totalBumpedByOthers = "totalBumpedByOthers";
        static constexpr const char* totalBumpedOthers = "totalBumpedOthers";
        static constexpr const char* taskName = "taskName";
        static constexpr const char* taskType = "taskType";
        static constexpr const char* lastTaskOfTheDay = "lastTaskOfTheDay";
        static constexpr const char* acquiringType = "acquiringType";
        static constexpr const char* tubeName = "tubeName";
        static constexpr const char* wasShown_IND = "wasShown_IND";
        static constexpr const char* stepName = "stepName";
        static constexpr const char* stepNumber = "stepNumber";
        static constexpr const char* toolTipShown_IND = "toolTipShown_IND";
        static constexpr const char* textUpgradeShown_IND = "textUpgradeShown_IND";
    };

    // What the missions report about the player and the race; the race mode
    // supplies it, as the services sit below the game.
    struct MissionValues {
        std::string skinName;
        std::string tubeName;
        // This and the next two are written as decimal text under keys ending in IND, without
        // being narrowed to 0 or 1.
        int toolTipShown = 0;
        int textUpgradeShown = 0;
        int upgradeBefore = 0;
        int userScore = 0;
        int userLevel = 0;
        int totalBumpedByOthers = 0;
        int totalBumpedOthers = 0;
    };
    // Called anew for each mission event, so the figures are those of that moment. While it is
    // unset, a default MissionValues is used: empty names and zeros.
    static constexpr engine::ContextValue<std::function<MissionValues()>, struct SendDeltaMissionValues>
        missionValues{};
    // The saved total track level as text.
    static constexpr engine::ContextValue<std::function<std::string()>, struct SendDeltaMissionId>
        missionId{};

    // The three mission calls take the map by value and add to their own copy, so the caller's map
    // stays as it was. Keys already in it, such as missionID, are sent too, unless a supplied
    // value has the same key and replaces them.
    static void MissionStarted(Parameters parameters);
    static void MissionFailed(Parameters parameters);
    static void MissionCompleted(Parameters parameters);
    // lastTaskOfTheDay is written as "1" or "0", and the mission id is added from its supplier.
    static void DailyTask(const std::string& taskName, const std::string& taskType, bool lastTaskOfTheDay);
    // Replaces all four remembered pop-up texts, even with empty ones.
    static void PopUp(const std::string& _popUpLocation, const std::string& _popupResult,
                      const std::string& _popUpName, const std::string& _initiateType);
    // paymentType here is the argument, which hides the context value of the same name declared
    // below. That value is logged only if the caller passes it in.
    static void LogVisitShop(const std::string& visitResult, const std::string& paymentType,
                             int precoinAmount, int amountSpent, const std::string& itemAcquired,
                             const std::string& buttonSource, const std::string& locationSource,
                             const std::string& currencyName);
    // Writes the pending shop visits and empties the list.
    static void SendVisitShopEvents();
    // Turns false again once SendVisitShopEvents has emptied the list.
    static bool HasVisitShopEventsPending() { return !S().pendingVisitShop.empty(); }
    // _wasShown_IND is text already and goes out as given; the two numbers are turned into text.
    static void TutorialScheme(const std::string& _wasShown_IND, int _upgradeBeforeIND,
                               const std::string& _stepName, int _stepNumber);
    // precoinAmount is held at 0 or above, but the two amounts are not, so a negative one is
    // logged with its sign.
    static void GameTransaction(const std::string& itemSpent, int amountSpent, const std::string& itemAcquire,
                                int amountAcquire, const std::string& itemAcquireType, int precoinAmount,
                                const std::string& acquiringType);

    // Through the analytics manager to both attribution services: a track-level
    // milestone, and a plain named event such as the park's purchases send.
    static void SlideOffer(int trackLevel);
    static void NamedEvent(const std::string& name);

    // Remembered values.
    static const std::string& LastPopUpLocation() { return S().popUpLocation; }
    // Empty until the first PopUp. Like the other text getters it returns a reference into the
    // shared state, so a held one changes with the next PopUp; copy it to keep the old text.
    static const std::string& LastPopupResult() { return S().popupResult; }
    static const std::string& LastPopUpName() { return S().popUpName; }
    static const std::string& LastInitiateType() { return S().initiateType; }
    static const std::string& LastWasShown() { return S().wasShown; }
    // Comes from the last TutorialScheme call, not from the upgradeBefore that missions report,
    // and is 0 before the first.
    static int LastUpgradeBefore() { return S().upgradeBefore; }
    static const std::string& LastStepName() { return S().stepName; }
    static int LastStepNumber() { return S().stepNumber; }
    // Serves as the tag that makes this string context value a type of its own, apart from the one
    // for paymentType, and carries its kInitial text.
    struct ShopVisitResult {
        static constexpr const char* kInitial = "nothing";
    };
    struct PaymentType {
        static constexpr const char* kInitial = "softCurrency";
    };
    static constexpr engine::ContextValue<std::string, ShopVisitResult> shopVisitResult{};
    static constexpr engine::ContextValue<std::string, PaymentType> paymentType{};

  private:
    static void Send(const char* eventName, const Parameters& parameters);
    // withLevel decides whether userLevel is taken from the supplier: true for a failed mission,
    // false for a completed one.
    static void AddMissionValues(Parameters& parameters, bool withLevel);
    static std::string MissionId();

    // The pop-up and tutorial fields are overwritten by each call, while pendingVisitShop grows
    // until it is sent.
    struct State {
        std::string popUpLocation, popupResult, popUpName, initiateType;
        std::string wasShown, stepName;
        int upgradeBefore = 0, stepNumber = 0;
        std::vector<Parameters> pendingVisitShop;
    };
    static State& S() { return engine::Current<State>(); }
};

}  // namespace Splashway::Logging

using Splashway::Logging::SendDeltaEvent;
