#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: a name and, when there is a real backend, mono float samples.
struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    int sampleRate = 44100;
    std::vector<float> samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
