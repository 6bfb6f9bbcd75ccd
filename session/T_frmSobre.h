#pragma once
// The about box: the program's version and, on request, the details support staff ask for (the
// database, the workstation's address and key, the computer's name, the server's version).

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

class T_frmSobre : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmSobre(QWidget* parent = nullptr);

    QLabel* lblversao;
    QLabel* Lbldireitos;
    QLabel* lblSite;
    QPushButton* btFechar;
    QPushButton* btDetalhes;
    // Not shown: they feed the details message.
    QLabel* lblBd;
    QLabel* lblIp;
    QLabel* lblComputador;

    void FormShow();
    void btDetalhesClick();
    // The details message's text.
    QString detalhes() const;
};
