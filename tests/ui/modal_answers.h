// Answers the modal windows a command opens, one after another, as a person
// would: each handler in turn gets the next modal window that comes up.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace kestrin::testing {

class ModalAnswers {
  public:
    using Handler = std::function<void(QWidget* modal)>;

    explicit ModalAnswers(std::vector<Handler> handlers) : handlers_(std::move(handlers)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
    }

    bool AllAnswered() const { return next_ == handlers_.size(); }

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // A window that was answered may still be closing; a dialog that opens
        // again after another one counts anew.
        if (!modal || modal == lastAnswered_.data() || AllAnswered()) return;
        lastAnswered_ = modal;
        handlers_[next_++](modal);
    }

    std::vector<Handler> handlers_;
    std::size_t next_ = 0;
    QPointer<QWidget> lastAnswered_;
    QTimer timer_;
};

}  // namespace kestrin::testing
