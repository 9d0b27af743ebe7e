/*
 * Hands a career's text and rows from its thread to the printer through one batch under a mutex;
 * each addition wakes a waiting Take.
 */
#include "app/game/CareerOutput.h"

#include <utility>

void CareerOutput::Line(std::string_view line) {
    const std::lock_guard lock(mutex_);
    pending_.text.append(prefix_).append(line).push_back('\n');
    added_.notify_one();
}

void CareerOutput::Row(const RaceRow& row) {
    const std::lock_guard lock(mutex_);
    pending_.rows.push_back(row);
    added_.notify_one();
}

void CareerOutput::Finish(int exitCode) {
    const std::lock_guard lock(mutex_);
    pending_.finished = true;
    pending_.exitCode = exitCode;
    added_.notify_one();
}

CareerOutput::Batch CareerOutput::Take() {
    std::unique_lock lock(mutex_);
    added_.wait(lock,
                [this] { return pending_.finished || !pending_.text.empty() || !pending_.rows.empty(); });
    Batch taken = std::move(pending_);
    // A moved-from string or vector has unspecified contents, so the batch is reset before
    // anything more is appended.
    pending_ = {};
    // Finished stays finished for a later call.
    pending_.finished = taken.finished;
    pending_.exitCode = taken.exitCode;
    return taken;
}
