#pragma once
// Services ("Manutenção de Serviços"): the services the shop offers (table servicos, all branches),
// each taken over from a product of the current branch whose type is a service. Statements on
// T_dm8's connection; the product is found or picked through the product catalogue's services.

#include "config/screens/CadastroBase.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The services kept with the data module T_dm8.
DataSet& ClientDataSetServ();

class T_frmCadServ : public CadastroBase {
    Q_OBJECT
public:
    explicit T_frmCadServ(QWidget* parent = nullptr);

    QLabel* lblQuantidade; // "<n> serviços cadastrados"
    QPushButton* btCadastrar;
    QPushButton* btAlterar;
    QPushButton* btExcluir;
    QPushButton* btSair;
    QLineEdit* txtcodigo;
    QPushButton* btPesquisa;
    QLabel* lblDescricao; // the found product's description
    QLineEdit* txtvalor;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;

    void FormShow();
    void btCadastrarClick();
    void btAlterarClick();
    void btExcluirClick();
    void btPesquisaClick();
    void btConfirmarClick();
    void k(); // "Cancela&r": hides the panel
    // Leaving the code box towards `proximo` (nothing is checked when it is the cancel button).
    void txtcodigoExit(QWidget* proximo);

protected:
    void recarregar() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void contar();
    // Finds the typed product; shows it or says it is not there.
    bool localizar();
    std::optional<DataSet> produto_; // the product located from the code box
    bool verificando_ = false;
};
