// The sound of a graph through the system's default output, one sound at a
// time: a new one takes the place of the one playing. Qt Multimedia's audio
// sink pulls the samples from a buffer the window's thread never waits on.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>
#include <cstddef>
#include <memory>

namespace {

using Failed = void (*)(void* context, const char* why);

class Player {
public:
    ~Player() { Stop(); }

    void Stop() {
        if (sink_) {
            sink_->disconnect(&context_);
            sink_->stop();
        }
        sink_.reset();
        buffer_.reset();
    }

    // Interleaved stereo samples; `failed` hears only a failure, with why.
    void Play(const float* samples, size_t count, int rate, Failed failed, void* context) {
        Stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            failed(context, "音を出す装置が見つかりません。");
            return;
        }
        QAudioFormat format;
        format.setSampleRate(rate);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Float);
        if (!device.isFormatSupported(format)) {
            failed(context, "音を出す装置がこの音の形式を受け付けません。");
            return;
        }
        buffer_ = std::make_unique<QBuffer>();
        buffer_->setData(QByteArray(reinterpret_cast<const char*>(samples), static_cast<qsizetype>(count * sizeof(float))));
        buffer_->open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device, format);
        QAudioSink* sink = sink_.get();
        QObject::connect(sink, &QAudioSink::stateChanged, &context_, [this, sink, failed, context](QAudio::State state) {
            if (sink != sink_.get()) return;
            // Idle: all of it handed to the sound server, which still plays its
            // last part; the sink is let go at the next sound, never cut short here.
            if (state == QAudio::StoppedState && sink->error() != QAudio::NoError && sink->error() != QAudio::UnderrunError) {
                const bool gone = sink->error() == QAudio::OpenError;
                Stop();
                failed(context, gone ? "音を出す装置を開けませんでした。" : "音の出力が途中で止まりました。");
            }
        });
        sink->start(buffer_.get());
        if (sink->error() != QAudio::NoError) {
            Stop();
            failed(context, "音を出す装置を開けませんでした。");
        }
    }

private:
    QObject context_;  // what the sink's signal is connected through, gone with the player
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QBuffer> buffer_;
};

}  // namespace

extern "C" {

Q_DECL_EXPORT void* zu_sound_new() { return new Player; }
Q_DECL_EXPORT void zu_sound_delete(void* player) { delete static_cast<Player*>(player); }
Q_DECL_EXPORT void zu_sound_play(void* player, const float* samples, size_t count, int rate, Failed failed,
                                 void* context) {
    static_cast<Player*>(player)->Play(samples, count, rate, failed, context);
}
Q_DECL_EXPORT void zu_sound_stop(void* player) { static_cast<Player*>(player)->Stop(); }

}  // extern "C"
