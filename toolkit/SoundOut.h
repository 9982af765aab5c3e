#pragma once
// Sound through the system's default output, one sound at a time: a new
// one takes the place of the one playing. Qt Multimedia's audio sink pulls
// the samples from a buffer the window's thread never waits on.

#include <QObject>
#include <functional>
#include <memory>

#include "program/Port.h"

class QAudioSink;
class QBuffer;

namespace zu {

class SoundOut : public QObject {
    Q_OBJECT
public:
    explicit SoundOut(QObject* parent = nullptr);
    ~SoundOut() override;

    // `done` hears only a failure: no output, or one that stopped with an error.
    void Play(const Sound& sound, std::function<void(const Outcome&)> done);
    void Stop();

private:
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QBuffer> buffer_;
};

}  // namespace zu
