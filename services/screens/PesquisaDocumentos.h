#pragma once
// The two search windows of the services form: "Pesquisa Orçamentos" (T_frmPesquisarOrcamentoServico)
// and "Pesquisar Ordem de Serviço" (T_frmPesquisaOrdemServico). The operator finds a document of the
// branch by customer name, number or plate (the beginning of the text) or by a period; the caller then
// opens the row the grid stands on.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "services/Oficina.h"

class DataSetModel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

class PesquisaDocumentos : public ui::Form {
    Q_OBJECT
public:
    PesquisaDocumentos(oficina::Tipo tipo, QWidget* parent);

    QTableView* grid;
    QRadioButton *rdNome, *rdNumero, *rdData, *rdPlaca;
    QLineEdit* txtPesquisa;
    QPushButton* btnPesquisar;
    QPushButton* btnSair;
    QWidget* pnlData;
    QLineEdit* dataI;
    QLineEdit* dataF;
    QRadioButton* rdAbertura;
    QRadioButton* rdOutraData; // "Data de Vencimento" / "Data de Fechamento"
    QPushButton* btnPesquisarData;

    void btnPesquisarClick();
    void btnPesquisarDataClick();
    // The number (and, for orders, the sale document) of the row the grid stands on; 0 when none.
    int numeroEscolhido() const;
    int documentoEscolhido() const;

private:
    void escolhaMudou();
    oficina::Tipo tipo_;
    DataSet dados_;
    DataSetModel* modelo_;
};

class T_frmPesquisarOrcamentoServico : public PesquisaDocumentos {
    Q_OBJECT
public:
    explicit T_frmPesquisarOrcamentoServico(QWidget* parent = nullptr);
};

class T_frmPesquisaOrdemServico : public PesquisaDocumentos {
    Q_OBJECT
public:
    explicit T_frmPesquisaOrdemServico(QWidget* parent = nullptr);
};
