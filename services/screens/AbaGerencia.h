#pragma once
// The tab "Gerência de OS's" of the workshop form: the delivery schedule of the branch's service
// orders ("Programação de entrega de serviços") in a grid with its filters, and the entry panel
// "Inclusão / Alteração" that includes, changes or finishes a row after the slot check and the status
// rules. Operators without the right gerenciaos see only "Sem acesso ao módulo de gerência.".
// The rows themselves are services/Gerencia.h.

#include "platform/db/DataSet.h"
#include "services/Gerencia.h"

#include <QWidget>

class DataSetModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class ConferenciaCampos;
}

class AbaGerencia : public QWidget {
    Q_OBJECT
public:
    explicit AbaGerencia(QWidget* parent = nullptr);

    // Grid panel.
    QWidget* pnlGrid;
    QLabel* lblSemAcesso;
    QTableView* gridGerencia;
    DataSetModel* modelo;
    QDateEdit* dtFiltroEntrega;
    QPushButton* btnOkData;
    QLineEdit* txtFiltroCliente;
    QPushButton* btnOkCliente;
    QLineEdit* txtLocalizarOS;
    QCheckBox* chkSomenteFinalizadas;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir;
    // Entry panel.
    QGroupBox* pnlEntrada;
    QLineEdit* txtOS;
    QPushButton* btnBuscar;
    QLineEdit* txtCliente;
    QLineEdit* txtMotor;
    QComboBox* cboMotorista;
    QComboBox* cboStatus;
    QDateEdit* dtPrevisao;
    QComboBox* cboHora;
    QLabel* lblDataFinalizacao;
    QDateEdit* dtFinalizacao;
    QLabel* lblHoraFinalizacao;
    QComboBox* cboHoraFinalizacao;
    QLabel* lblFinalizacao;
    QPushButton *btnOK, *btnCancelar, *btnSair;

    QString modo; // "add", "edt"

    // Showing the tab: the right, then the grid (or only the text without it).
    void mostrarAba();
    // The grid with the branch's rows matching the filter and the finished-only condition.
    void carregar(const oficina::FiltroGerencia& filtro = {});

    // Handlers.
    void btnOkDataClick();
    void btnOkClienteClick();
    void txtLocalizarOSChange();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    bool txtOSExit();
    void btnBuscarClick();
    void cboStatusExit();
    void btnOKClick();
    void btnCancelarClick();
    void btnSairClick();

private:
    void limparEntrada();
    void mostrarFinalizacao(bool visivel);
    oficina::LinhaGerencia linhaDaTela() const;
    int linhaAtual() const;
    void depoisDeGravar();

    bool somenteFinalizadas_ = false;
    ui::ConferenciaCampos* conferencias_;
};
