#pragma once
// "Filiais bloqueadas para o Operador": ticks on the active branches that an operator registered for
// all branches may not enter.

#include "platform/ui/Form.h"

class QListWidget;
class QPushButton;

class T_frmBloqueioFiliais : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmBloqueioFiliais(const QString& operador, QWidget* parent = nullptr);

    void Carregar();
    void btConfirmarClick();
    void btExcluirTodasClick();
    void btSairClick();

    // Ticks or unticks the item of a branch code (tests and the list's clicks).
    bool marcar(const QString& codigofilial, bool marcado);
    QStringList marcadas() const;

    QListWidget* chklistfilial;
    QPushButton* btConfirmar;
    QPushButton* btExcluirTodas;
    QPushButton* btSair;

private:
    QString operador_;
};
