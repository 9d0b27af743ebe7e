/*
 * Turns game events into maps of text and writes them to the analytics log under "delta".
 * Missions, daily tasks, pop-ups, tutorial steps and transactions go straight to Send, while shop
 * visits wait in a list until SendVisitShopEvents. Mission figures and the mission id are fetched
 * from their suppliers at the moment an event is made, so the suppliers must be set first, or
 * zeros and empty texts are written. SlideOffer and NamedEvent bypass Send and go to
 * AnalyticsManager.
 */
#include "services/SendDeltaEvent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "services/AnalyticsManager.h"
#include "services/analytics/AnalyticsLog.h"

namespace Splashway::Logging {
namespace {

using P = SendDeltaEvent::EventParams;

// part must not be empty, since an empty one is found again at the same place for ever. The search
// goes on at the same index because the erase has moved the rest of the text there.
std::string RemoveAll(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

}  // namespace

void SendDeltaEvent::Send(const char* eventName, const Parameters& parameters) {
    nlohmann::ordered_json fields;
    // Made an object up front, so an event without parameters still writes an empty object.
    fields["params"] = nlohmann::ordered_json::object();
    // Parameters is a sorted map, so the fields go out in key order, not in the order a caller
    // listed them.
    for (const auto& [key, value] : parameters)
        fields["params"][key] = value;
    analytics::AnalyticsLog::Write("delta", eventName, std::move(fields));
}

// An unset supplier gives an empty id, and the event is still sent.
std::string SendDeltaEvent::MissionId() {
    return *missionId ? (*missionId)() : "";
}

// Overwrites values the caller put in under the same keys. Without withLevel the userLevel key is
// left alone, so one the caller passed still goes out. missionID is not added here; a mission
// caller passes its own.
void SendDeltaEvent::AddMissionValues(Parameters& parameters, bool withLevel) {
    const MissionValues v = *missionValues ? (*missionValues)() : MissionValues{};
    parameters[P::skinName] = v.skinName;
    parameters[P::tubeName] = v.tubeName;
    parameters[P::userScore] = std::to_string(v.userScore);
    if (withLevel) parameters[P::userLevel] = std::to_string(v.userLevel);
    parameters[P::toolTipShown_IND] = std::to_string(v.toolTipShown);
    parameters[P::textUpgradeShown_IND] = std::to_string(v.textUpgradeShown);
    parameters[P::upgradeBeforeIND] = std::to_string(v.upgradeBefore);
    parameters[P::totalBumpedByOthers] = std::to_string(v.totalBumpedByOthers);
    parameters[P::totalBumpedOthers] = std::to_string(v.totalBumpedOthers);
}

// Adds a shorter set than AddMissionValues does: score, level and bump counts are left out.
void SendDeltaEvent::MissionStarted(Parameters parameters) {
    const MissionValues v = *missionValues ? (*missionValues)() : MissionValues{};
    parameters[P::skinName] = v.skinName;
    parameters[P::tubeName] = v.tubeName;
    parameters[P::toolTipShown_IND] = std::to_string(v.toolTipShown);
    parameters[P::textUpgradeShown_IND] = std::to_string(v.textUpgradeShown);
    parameters[P::upgradeBeforeIND] = std::to_string(v.upgradeBefore);
    Send(EventNames::missionStarted, parameters);
}

void SendDeltaEvent::MissionFailed(Parameters parameters) {
    AddMissionValues(parameters, true);
    Send(EventNames::missionFailed, parameters);
}

// Unlike a failure, a completion does not take userLevel from the supplier.
void SendDeltaEvent::MissionCompleted(Parameters parameters) {
    AddMissionValues(parameters, false);
    Send(EventNames::missionCompleted, parameters);
}

void SendDeltaEvent::DailyTask(const std::string& taskName, const std::string& taskType,
                               bool lastTaskOfTheDay) {
    Send(EventNames::dailyTask, {{P::missionID, MissionId()},
                                 {P::taskName, taskName},
                                 {P::taskType, taskType},
                                 {P::lastTaskOfTheDay, lastTaskOfTheDay ? "1" : "0"}});
}

// The choice is remembered before it is sent, so the pop-up getters already answer with it while
// the event is being written.
void SendDeltaEvent::PopUp(const std::string& _popUpLocation, const std::string& _popupResult,
                           const std::string& _popUpName, const std::string& _initiateType) {
    S().popUpLocation = _popUpLocation;
    S().popupResult = _popupResult;
    S().popUpName = _popUpName;
    S().initiateType = _initiateType;
    Send(EventNames::popUp, {{P::missionID, MissionId()},
                             {P::popupLocation, _popUpLocation},
                             {P::popupResult, _popupResult},
                             {P::popupName, _popUpName},
                             {P::initiateType, _initiateType}});
}

// Only queues the visit. The mission id is taken now, so a visit sent later still carries the id
// of the moment it was made. A negative precoinAmount is written as 0, while amountSpent goes out
// as given.
void SendDeltaEvent::LogVisitShop(const std::string& visitResult, const std::string& paymentType,
                                  int precoinAmount, int amountSpent, const std::string& itemAcquired,
                                  const std::string& buttonSource, const std::string& locationSource,
                                  const std::string& currencyName) {
    S().pendingVisitShop.push_back({{P::missionID, MissionId()},
                                    {P::visitResult, visitResult},
                                    {P::paymentType, paymentType},
                                    {P::precoinAmount, std::to_string(std::max(precoinAmount, 0))},
                                    {P::amountSpent, std::to_string(amountSpent)},
                                    {P::itemAcquired, itemAcquired},
                                    {P::buttonSource, buttonSource},
                                    {P::locationSource, locationSource},
                                    {P::currencyName, currencyName}});
}

void SendDeltaEvent::SendVisitShopEvents() {
    // Goes oldest first, and the list is cleared afterwards so that a second call does not send
    // the same visits again.
    for (const Parameters& visit : S().pendingVisitShop)
        Send(EventNames::visitShop, visit);
    S().pendingVisitShop.clear();
}

// Carries no mission id, unlike the pop-up and shop events.
void SendDeltaEvent::TutorialScheme(const std::string& _wasShown_IND, int _upgradeBeforeIND,
                                    const std::string& _stepName, int _stepNumber) {
    S().wasShown = _wasShown_IND;
    S().upgradeBefore = _upgradeBeforeIND;
    S().stepName = _stepName;
    S().stepNumber = _stepNumber;
    Send(EventNames::tutorialScheme, {{P::wasShown_IND, _wasShown_IND},
                                      {P::upgradeBeforeIND, std::to_string(_upgradeBeforeIND)},
                                      {P::stepName, _stepName},
                                      {P::stepNumber, std::to_string(_stepNumber)}});
}

// "View" is cut wherever it stands in itemAcquire, so "RingView" is logged as "Ring"; itemSpent is
// left as it is. A precoinAmount of -3 becomes "0".
void SendDeltaEvent::GameTransaction(const std::string& itemSpent, int amountSpent,
                                     const std::string& itemAcquire, int amountAcquire,
                                     const std::string& itemAcquireType, int precoinAmount,
                                     const std::string& acquiringType) {
    Send(EventNames::gameTransaction, {{P::missionID, MissionId()},
                                       {P::itemSpent, itemSpent},
                                       {P::amountSpent, std::to_string(amountSpent)},
                                       {P::itemAcquire, RemoveAll(itemAcquire, "View")},
                                       {P::amountAcquire, std::to_string(amountAcquire)},
                                       {P::itemAcquireType, itemAcquireType},
                                       {P::acquiringType, acquiringType},
                                       {P::precoinAmount, std::to_string(std::max(precoinAmount, 0))}});
}

// Without an AnalyticsManager the milestone is dropped and nothing is logged.
void SendDeltaEvent::SlideOffer(int trackLevel) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnSendSlideOfferEvent(trackLevel);
}

// The line in the engine log is written even when there is no manager to send the event.
void SendDeltaEvent::NamedEvent(const std::string& name) {
    engine::Log::Info("Analytics: event " + name);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(name);
}

}  // namespace Splashway::Logging
