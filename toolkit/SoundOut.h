#pragma once
// Sound through the system's default output, one sound at a time: a new one
// takes the place of the one playing. The output itself is a module
// (sound/), loaded at the first sound, so that a run that plays none never
// loads Qt Multimedia or the sound server's libraries.

#include <QLibrary>
#include <functional>

#include "program/Port.h"

namespace zu {

class SoundOut {
public:
    SoundOut() = default;
    SoundOut(const SoundOut&) = delete;
    SoundOut& operator=(const SoundOut&) = delete;
    ~SoundOut();

    // `done` hears only a failure: no output, no module, or one that stopped with an error.
    void Play(const Sound& sound, std::function<void(const Outcome&)> done);
    void Stop();

private:
    bool Load();
    static void Failed(void* self, const char* why);

    QLibrary library_;
    void* player_ = nullptr;
    void (*delete_)(void*) = nullptr;
    void (*play_)(void*, const float*, size_t, int, void (*)(void*, const char*), void*) = nullptr;
    void (*stop_)(void*) = nullptr;
    std::function<void(const Outcome&)> done_;
};

}  // namespace zu
