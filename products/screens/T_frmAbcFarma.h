#pragma once
// "Conversão ABC Farma (txt/Mysql) icms 17%": reads the pharmacy price table c:\abcfarma\tabela.txt into
// the head office's products (the first load of an empty register, the price update by code or
// barcode, the medicines not registered yet), with its counters and the elapsed time. Only an
// operator with the right "administrador" may run it.

#include "platform/ui/Form.h"
#include "products/AbcFarma.h"

#include <QElapsedTimer>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class T_frmAbcFarma : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmAbcFarma(QWidget* owner = nullptr);

    void btCadastroClick();
    void btAtualizarClick();
    void btNovosClick();

    QLabel* lblCadastrados;
    QLabel* lblAtualizados;
    QLabel* lblNovos;
    QLabel* lblLaboratorios;
    QLabel* lblErros;
    QLabel* lblTempo;
    QRadioButton* rbCodigo;
    QRadioButton* rbBarras;
    QPushButton* btCadastro;
    QPushButton* btAtualizar;
    QPushButton* btNovos;
    QPushButton* btSair;
    QFrame* pnlAguarde;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abrir();
    // Runs an action with the waiting panel, the buttons disabled and the clock running; a failure
    // that stops it is shown, and the screen comes back.
    bool executar(const std::function<void()>& acao);
    void mostrar(const abcfarma::Contadores& n);
    void bloquear(bool sim);

    bool aberto_ = false;
    QElapsedTimer tempo_;
};
