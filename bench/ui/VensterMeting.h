// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks that start the window as a process share: its surroundings, and the
// moments its status bar is painted.
#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <filesystem>
#include <vector>

namespace verwantis::bench {

// The offscreen platform unless another is asked for, and a store of the benchmark's own in
// `map` unless one is named, so that the user's settings stay as they are.
inline void BereidVensterProcesVoor(const std::filesystem::path& map) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("VERWANTIS_HKCU")) {
        qputenv("VERWANTIS_HKCU",
                QByteArray::fromStdString((map / "verwantis-bench-hkcu.sqlite3").string()));
    }
}

// Notes the moments (milliseconds on the clock) the object it watches is painted.
class Verfteller : public QObject {
  public:
    explicit Verfteller(const QElapsedTimer& klok) : klok_(klok) {}
    std::vector<double> momenten;

  protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override {
        if (gebeurtenis->type() == QEvent::Paint) {
            momenten.push_back(static_cast<double>(klok_.nsecsElapsed()) / 1e6);
        }
        return QObject::eventFilter(object, gebeurtenis);
    }

  private:
    const QElapsedTimer& klok_;
};

}  // namespace verwantis::bench
