#pragma once
// The dialog of the connection-setup tool: server, port, user, password and database, saved to ip.cnf.

#include "core/ConnectionSetup.h"

#include <QDialog>

class QLineEdit;
class QLabel;

class ConnectionSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionSetupDialog(QWidget* parent = nullptr);
    QLineEdit* txtHost;
    QLineEdit* txtPorta;
    QLineEdit* txtUsuario;
    QLineEdit* txtSenha;
    QLineEdit* txtBanco;
    // Saves ip.cnf; false (with the reason shown) when a field is missing or the file cannot be written.
    bool gravar();
};
