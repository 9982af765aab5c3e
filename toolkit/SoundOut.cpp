#include "toolkit/SoundOut.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace zu {

SoundOut::SoundOut(QObject* parent) : QObject(parent) {}

SoundOut::~SoundOut() { Stop(); }

void SoundOut::Stop() {
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
    }
    sink_.reset();
    buffer_.reset();
}

void SoundOut::Play(const Sound& sound, std::function<void(const Outcome&)> done) {
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        done({Outcome::Kind::Failed, "音を出す装置が見つかりません。"});
        return;
    }
    QAudioFormat format;
    format.setSampleRate(sound.rate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format)) {
        done({Outcome::Kind::Failed, "音を出す装置がこの音の形式を受け付けません。"});
        return;
    }
    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(QByteArray(reinterpret_cast<const char*>(sound.samples.data()),
                                static_cast<qsizetype>(sound.samples.size() * sizeof(float))));
    buffer_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    QAudioSink* sink = sink_.get();
    connect(sink, &QAudioSink::stateChanged, this, [this, sink, done](QAudio::State state) {
        if (sink != sink_.get()) return;
        // Idle: all of it handed to the sound server, which still plays its
        // last part; the sink is let go at the next sound, never cut short here.
        if (state == QAudio::StoppedState && sink->error() != QAudio::NoError && sink->error() != QAudio::UnderrunError) {
            const bool gone = sink->error() == QAudio::OpenError;
            Stop();
            done({Outcome::Kind::Failed, gone ? "音を出す装置を開けませんでした。" : "音の出力が途中で止まりました。"});
        }
    });
    sink->start(buffer_.get());
    if (sink->error() != QAudio::NoError) {
        Stop();
        done({Outcome::Kind::Failed, "音を出す装置を開けませんでした。"});
    }
}

}  // namespace zu
