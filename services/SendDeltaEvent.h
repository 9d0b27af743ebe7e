#pragma once

#include <string>

// Analytics events. Until the attribution services are wired, events go to the log.
class SendDeltaEvent {
  public:
    static void GameTransaction(const std::string& itemSpent, int amountSpent,
                                const std::string& itemAcquired, int amountAcquired,
                                const std::string& acquiredType, int previousBalance,
                                const std::string& acquiringType);
    static void DailyTask(const std::string& taskName, const std::string& taskType, bool lastTaskOfTheDay);
    static void SlideOffer(int trackLevel);
    // A plain named event, as the park's purchases send.
    static void NamedEvent(const std::string& name);
};
