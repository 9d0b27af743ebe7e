#include "services/SendDeltaEvent.h"

#include "engine/core/Log.h"

void SendDeltaEvent::GameTransaction(const std::string& itemSpent, int amountSpent,
                                     const std::string& itemAcquired, int amountAcquired,
                                     const std::string& acquiredType, int previousBalance,
                                     const std::string& acquiringType) {
    engine::Log::Info("Analytics: game transaction spent " + itemSpent + " x" + std::to_string(amountSpent) +
                      ", acquired " + itemAcquired + " x" + std::to_string(amountAcquired) + " (" +
                      acquiredType + "), previous balance " + std::to_string(previousBalance) +
                      (acquiringType.empty() ? "" : ", via " + acquiringType));
}

void SendDeltaEvent::DailyTask(const std::string& taskName, const std::string& taskType,
                               bool lastTaskOfTheDay) {
    engine::Log::Info("Analytics: daily task " + taskName + " (" + taskType + ")" +
                      (lastTaskOfTheDay ? ", the last of the day" : ""));
}

void SendDeltaEvent::SlideOffer(int trackLevel) {
    engine::Log::Info("Analytics: track level " + std::to_string(trackLevel) + " reached");
}

void SendDeltaEvent::NamedEvent(const std::string& name) {
    engine::Log::Info("Analytics: event " + name);
}
