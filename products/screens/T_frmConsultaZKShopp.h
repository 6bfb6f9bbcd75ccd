#pragma once
// The shop's promotions still valid on the shopping site, of every branch, after the site login; one of
// them can be deleted from the site (products/LojaVirtual.h).

#include "platform/ui/Form.h"

#include <optional>

class DataSetModel;
class LoginSite;
class QPushButton;
class QTableView;

class T_frmConsultaZKShopp : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmConsultaZKShopp(QWidget* owner = nullptr);

    void btConsultarClick();
    void btExcluirClick();

    LoginSite* login;
    QPushButton* btConsultar;
    QPushButton* btExcluir;
    QPushButton* btFechar;
    QTableView* DBGrid1;
    DataSetModel* modelo;

private:
    bool ler();
    std::optional<qint64> cliente_; // the site customer of the last successful login
};
