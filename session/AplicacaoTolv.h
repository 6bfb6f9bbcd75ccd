#pragma once
// The application object: Qt's own dialogs speak Portuguese, and an exception that no screen handled
// is shown with the main window's error message and the program goes on.

#include <QApplication>

class AplicacaoTolv : public QApplication {
public:
    AplicacaoTolv(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
