#pragma once
// Where the link writes its trace of frames: the send text shows the last
// frame sent, the receive text grows by every complete reply.

#include <QString>

namespace nq {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void ReplaceSendText(const QString& text) = 0;
    virtual void AppendReceiveText(const QString& text) = 0;
};

// Keeps both texts; for the command line and for tests.
class TextTraceSink final : public TraceSink {
public:
    void ReplaceSendText(const QString& text) override { send = text; }
    void AppendReceiveText(const QString& text) override { receive += text; }

    QString send;
    QString receive;
};

} // namespace nq
