#pragma once
// The application object: an exception that no screen handled is shown with the main window's error
// message and the program goes on.

#include <QApplication>

class AplicacaoTolv : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
