/*
 * Builds one search window that serves both quotations and orders: the type given to the
 * constructor picks the captions and columns and goes along with each query. The text search and
 * the period search replace the grid's rows with those of the branch glb_filial and then stand on
 * the first one. The caller runs the window and afterwards asks numeroEscolhido or
 * documentoEscolhido for the current row, where 0 means there is none.
 */
#include "services/screens/PesquisaDocumentos.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using oficina::Tipo;

PesquisaDocumentos::PesquisaDocumentos(Tipo tipo, QWidget* parent) : ui::Form(parent), tipo_(tipo)
{
    const bool o = tipo == Tipo::Orcamento;
    resize(900, 540);
    auto* v = new QVBoxLayout(this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    modelo_ = new DataSetModel(grid);
    std::vector<DataSetModel::Column> cols = {{QStringLiteral("numero"), QStringLiteral("Número")},
                                              {QStringLiteral("nomecliente"), QStringLiteral("Cliente")},
                                              {QStringLiteral("placa"), QStringLiteral("Placa")},
                                              {QStringLiteral("dataabertura"), QStringLiteral("Abertura")}};
    // The closing date and, further down, the sale document are columns of orders only. The
    // customer stays at index 1 for both types, which the column width set below relies on.
    if (!o)
        cols.push_back({QStringLiteral("datafechamento"), QStringLiteral("Fechamento")});
    cols.push_back({QStringLiteral("situacao"), QStringLiteral("Situação")});
    cols.push_back({QStringLiteral("totalreal"), QStringLiteral("Total"), QStringLiteral("#,##0.00"),
                    Qt::AlignRight | Qt::AlignVCenter});
    if (!o)
        cols.push_back({QStringLiteral("documento"), QStringLiteral("Documento")});
    modelo_->setColumns(cols);
    modelo_->setDataSet(DataSet());
    grid->setModel(modelo_);
    ui::setupGrid(grid, modelo_->dataSet());
    grid->setColumnWidth(1, 300);
    // The grid takes no keyboard focus, so typing stays in the search boxes; a row can still be
    // picked with the mouse.
    grid->setFocusPolicy(Qt::NoFocus);
    v->addWidget(grid, 1);

    pnlData = new QGroupBox(this);
    pnlData->setObjectName(QStringLiteral("pnlData"));
    auto* dh = new QHBoxLayout(pnlData);
    dh->addWidget(new QLabel(QStringLiteral("Data Inicial")));
    dataI = campoNomeado(pnlData, "dataI", 10);
    dh->addWidget(dataI);
    dh->addWidget(new QLabel(QStringLiteral("Data final")));
    dataF = campoNomeado(pnlData, "dataF", 10);
    dh->addWidget(dataF);
    rdAbertura = new QRadioButton(QStringLiteral("Data de Abertura"), pnlData);
    // Radio buttons exclude each other within one parent. These two belong to pnlData and the four
    // below to escolha, so choosing a date kind does not disturb the choice of search.
    rdAbertura->setChecked(true);
    rdOutraData = new QRadioButton(o ? QStringLiteral("Data de Vencimento") : QStringLiteral("Data de Fechamento"), pnlData);
    dh->addWidget(rdAbertura);
    dh->addWidget(rdOutraData);
    btnPesquisarData = botaoNomeado(pnlData, "btnPesquisarData", QStringLiteral("Pesquisar"));
    dh->addWidget(btnPesquisarData);
    v->addWidget(pnlData);
    pnlData->hide();

    auto* escolha = new QGroupBox(QStringLiteral("Pesquisar por "), this);
    auto* eh = new QHBoxLayout(escolha);
    rdNome = new QRadioButton(QStringLiteral("Nome Cliente"), escolha);
    rdNumero = new QRadioButton(o ? QStringLiteral("Nº Orçamento") : QStringLiteral("O.S. Número"), escolha);
    rdData = new QRadioButton(QStringLiteral("Data"), escolha);
    rdPlaca = new QRadioButton(QStringLiteral("Placa"), escolha);
    // Ticked before the signals are connected: escolhaMudou moves the focus to txtPesquisa, which
    // is created only further down.
    rdNome->setChecked(true);
    for (QRadioButton* r : {rdNome, rdNumero, rdData, rdPlaca}) {
        eh->addWidget(r);
        r->setFocusPolicy(Qt::NoFocus);
        // A change of choice fires toggled twice, once for the button going off and once for the
        // one going on; only the second is acted on.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                escolhaMudou();
        });
    }
    v->addWidget(escolha);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Texto da pesquisa")));
    txtPesquisa = campoNomeado(this, "txtPesquisa");
    ui::campoMaiusculo(txtPesquisa);
    h->addWidget(txtPesquisa, 1);
    btnPesquisar = botaoNomeado(this, "btnPesquisar", QStringLiteral("Pesquisar"));
    btnSair = botaoNomeado(this, "btnSair", QStringLiteral("&Sair"));
    h->addWidget(btnPesquisar);
    h->addWidget(btnSair);
    v->addLayout(h);
    connect(btnPesquisar, &QPushButton::clicked, this, &PesquisaDocumentos::btnPesquisarClick);
    connect(btnPesquisarData, &QPushButton::clicked, this, &PesquisaDocumentos::btnPesquisarDataClick);
    // Leaving accepts the dialog; the choice is simply the row that is current at that moment.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    txtPesquisa->setFocus();
}

// Shows the period panel only for the date search and puts the cursor in the box that search
// starts from.
void PesquisaDocumentos::escolhaMudou()
{
    pnlData->setVisible(rdData->isChecked());
    if (rdData->isChecked())
        dataI->setFocus();
    else
        txtPesquisa->setFocus();
}

// Searches by the typed text. With the date choice ticked it does nothing, because the period has
// its own button; that also leaves the plate as the only case remaining after name and number.
void PesquisaDocumentos::btnPesquisarClick()
{
    if (rdData->isChecked())
        return;
    const oficina::Pesquisa por = rdNome->isChecked()     ? oficina::Pesquisa::Nome
                                  : rdNumero->isChecked() ? oficina::Pesquisa::Numero
                                                          : oficina::Pesquisa::Placa;
    modelo_->setDataSet(oficina::pesquisarDocumentos(_dm12().connection(), tipo_, por, txtPesquisa->text(), glb_filial));
    // Selecting the first row also makes it current, so numeroEscolhido has an answer without a
    // click. With no rows there is nothing to select.
    if (modelo_->rowCount() > 0)
        grid->selectRow(0);
}

// Searches by period, on the opening date or on the other date of the type. Text that is not a
// full dd/MM/yyyy date, such as "1/2", reaches the query as an invalid QDate.
void PesquisaDocumentos::btnPesquisarDataClick()
{
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    modelo_->setDataSet(oficina::pesquisarPorData(_dm12().connection(), tipo_, rdAbertura->isChecked(),
                                                  QDate::fromString(dataI->text().trimmed(), fmt),
                                                  QDate::fromString(dataF->text().trimmed(), fmt), glb_filial));
    if (modelo_->rowCount() > 0)
        grid->selectRow(0);
}

int PesquisaDocumentos::numeroEscolhido() const
{
    const QModelIndex i = grid->currentIndex();
    // The row is checked against the data set as well as the index, so a position past the last
    // record gives 0 instead of reading a missing row.
    if (!i.isValid() || i.row() >= modelo_->dataSet().recordCount())
        return 0;
    return int(modelo_->dataSet().field(i.row(), QStringLiteral("numero")).asInteger());
}

int PesquisaDocumentos::documentoEscolhido() const
{
    const QModelIndex i = grid->currentIndex();
    // Quotations have no sale document, so they give 0 whatever the row.
    if (tipo_ != Tipo::Servico || !i.isValid() || i.row() >= modelo_->dataSet().recordCount())
        return 0;
    return int(modelo_->dataSet().field(i.row(), QStringLiteral("documento")).asInteger());
}

T_frmPesquisarOrcamentoServico::T_frmPesquisarOrcamentoServico(QWidget* parent)
    : PesquisaDocumentos(Tipo::Orcamento, parent)
{
    setObjectName(QStringLiteral("T_frmPesquisarOrcamentoServico"));
    setWindowTitle(QStringLiteral("Pesquisa Orçamentos"));
}

T_frmPesquisaOrdemServico::T_frmPesquisaOrdemServico(QWidget* parent) : PesquisaDocumentos(Tipo::Servico, parent)
{
    setObjectName(QStringLiteral("T_frmPesquisaOrdemServico"));
    setWindowTitle(QStringLiteral("Pesquisar Ordem de Serviço"));
}
