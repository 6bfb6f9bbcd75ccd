/*
 * Drives a QProgressDialog from a running count of steps, repainting it now and then from inside
 * the caller's own loop.
 */
#include "platform/report/Progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace report {

Progress::Progress(int total, const QString& label, QWidget* parent)
    : dialog_(std::make_unique<QProgressDialog>(label, QString(), 0, qMax(1, total), parent))
{
    dialog_->setWindowTitle(QStringLiteral("Aguarde"));
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->setMinimumDuration(500);
    // With auto close and auto reset off, reaching the maximum early leaves the window up until
    // the destructor closes it.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

Progress::~Progress()
{
    dialog_->close();
}

void Progress::step(int n)
{
    value_ += n;
    dialog_->setValue(qMin(value_, dialog_->maximum()));
    if (value_ % 25 == 0 && dialog_->isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace report
