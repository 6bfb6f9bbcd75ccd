#pragma once
// A progress window shown while a long report is built. It appears only when the work lasts longer
// than a moment, and goes away when the object goes out of scope.

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace report {

class Progress {
public:
    explicit Progress(int total, const QString& label = QStringLiteral("Gerando relatório..."),
                      QWidget* parent = nullptr);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void step(int n = 1);
    int value() const { return value_; }

private:
    std::unique_ptr<QProgressDialog> dialog_;
    int value_ = 0;
};

} // namespace report
