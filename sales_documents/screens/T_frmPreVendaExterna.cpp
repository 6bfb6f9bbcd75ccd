/*
 * Lays out a read-only grid between a block of captions and a row of buttons, all within the
 * constructor. The rows come from the data set passed in, through a model that sits between it and
 * the view.
 */
#include "sales_documents/screens/T_frmPreVendaExterna.h"

#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

T_frmPreVendaExterna::T_frmPreVendaExterna(const DataSet& itens, QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmPreVendaExterna"));
    setWindowTitle(QStringLiteral("Pré-Vendas Externas"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QGridLayout;
    const char* rotulos[] = {"Pré-Venda Nr:", "Valor R$:", "Vendedor:", "Cliente:", "Desconto R$:"};
    int i = 0;
    for (const char* r : rotulos) {
        // Three captions to a row: index 2 lands in row 0, column 2, and index 3 starts row 1 at
        // column 0.
        cabecalho->addWidget(new QLabel(QString::fromUtf8(r), this), i / 3, i % 3);
        ++i;
    }
    raiz->addLayout(cabecalho);
    grade = new QTableView(this);
    grade->setObjectName(QStringLiteral("grade"));
    // Parented to the form because QTableView does not take ownership of the model it is given.
    auto* modelo = new DataSetModel(this);
    modelo->setColumns(
        {{QStringLiteral("nrcontrole"), QStringLiteral(" ")},
         {QStringLiteral("codigo"), QStringLiteral("Cód.:")},
         {QStringLiteral("produto"), QStringLiteral("Produto")},
         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.000"), Qt::AlignRight},
         {QStringLiteral("descontoperc"), QStringLiteral("Desc %"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("preco"), QStringLiteral("Preço R$"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("total"), QStringLiteral("Total R$:"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("icms"), QStringLiteral("ICMS")}});
    modelo->setDataSet(itens);
    grade->setModel(modelo);
    ui::setupGrid(grade);
    // Set after the shared grid setup so that this choice has the last word: no user action opens
    // a cell editor.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The stretch factor of 1 gives the grid the spare height when the window grows.
    raiz->addWidget(grade, 1);
    auto* botoes = new QHBoxLayout;
    btAbrir = botaoNomeado(this, "btAbrir", QStringLiteral("&Abrir"));
    btImportar = botaoNomeado(this, "btImportar", QStringLiteral("Importar"));
    btSair = botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    botoes->addWidget(btAbrir);
    botoes->addWidget(btImportar);
    botoes->addStretch();
    botoes->addWidget(btSair);
    raiz->addLayout(botoes);
    // Closing this way returns QDialog::Accepted, so that result does not mean a pre-sale was
    // chosen.
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 420);
}
