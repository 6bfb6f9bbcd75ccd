/*
 * Runs one query and works from its result: branch and dates go to estoque::reposicoesPeriodo, and
 * the returned rows are kept in linhas and given to the grid. The remark and the printout are then
 * taken from linhas, without reading the items again. FormShow sets the filters before the
 * operator can query. Printing is enabled by a successful query and disabled again by the print
 * itself, so the next printout needs a new query.
 */
#include "stock/screens/T_frmRelReposicao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "stock/RelatorioBalanco.h"
#include "stock/Reposicao.h"
#include "stock/screens/ImpressaoBalanco.h"
#include "stock/screens/ImpressaoReposicao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

T_frmRelReposicao::T_frmRelReposicao(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Consultar Reposições"));
    setObjectName(QStringLiteral("T_frmRelReposicao"));
    auto* g = new QGridLayout(this);
    g->addWidget(rotuloTitulo(QStringLiteral("Relatório de Produtos Reabastecidos - Prateleiras/depósito"), this), 0, 0,
                 1, 6);
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setMinimumWidth(240);
    dtInicial = new QDateEdit(this);
    dtFinal = new QDateEdit(this);
    dtInicial->setObjectName(QStringLiteral("dtInicial"));
    dtFinal->setObjectName(QStringLiteral("dtFinal"));
    for (QDateEdit* d : {dtInicial, dtFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    btConsultar = botaoNomeado(this, "btConsultar", QStringLiteral("Consultar"));
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 1, 0);
    g->addWidget(cboFilial, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Período:"), this), 1, 2);
    g->addWidget(dtInicial, 1, 3);
    g->addWidget(dtFinal, 1, 4);
    g->addWidget(btConsultar, 1, 5);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo = new DataSetModel(this);
    // The "obs" column and the text shown by btVisualizaObsClick are separate fields: that method
    // reads "observacao", which is not a column here, so the rows must carry both.
    modelo->setColumns(
        {{QStringLiteral("numero"), QStringLiteral("Num.")},
         {QStringLiteral("data"), QStringLiteral("Data")},
         {QStringLiteral("codigo"), QStringLiteral("Código")},
         {QStringLiteral("descricao"), QStringLiteral("Produto")},
         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("operador"), QStringLiteral("operador")},
         {QStringLiteral("codigofilial"), QStringLiteral("codigofilial")},
         {QStringLiteral("obs"), QStringLiteral("Obs.")}});
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    g->addWidget(DBGrid1, 2, 0, 1, 6);

    btVisualizaObs = botaoNomeado(this, "btVisualizaObs", QStringLiteral("Visualizar Observação (f3)"));
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("Im&primir"));
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    btImprimir->setEnabled(false);
    g->addWidget(btVisualizaObs, 3, 0, 1, 2);
    g->addWidget(btImprimir, 3, 4);
    g->addWidget(btFechar, 3, 5);
    connect(btConsultar, &QPushButton::clicked, this, &T_frmRelReposicao::btConsultarClick);
    connect(btVisualizaObs, &QPushButton::clicked, this, &T_frmRelReposicao::btVisualizaObsClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRelReposicao::btImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 560);
}

void T_frmRelReposicao::FormShow()
{
    dtInicial->setDate(relogio::hoje());
    dtFinal->setDate(relogio::hoje());
    QStringList l;
    // A failure here does not stop the opening: l stays empty and the combo is left without
    // branches.
    ui::comErroMostrado([&] { l = estoque::filiaisReposicao(_dm().ConnecDm); });
    cboFilial->clear();
    cboFilial->addItems(l);
    // The first five characters of an entry are its branch code. With glb_filial "00002", an entry
    // "00002 Centro" is selected; if none matches, the combo keeps the selection it had after
    // addItems.
    for (int i = 0; i < cboFilial->count(); ++i)
        if (cboFilial->itemText(i).left(5) == glb_filial)
            cboFilial->setCurrentIndex(i);
    cboFilial->setFocus();
}

void T_frmRelReposicao::keyPressEvent(QKeyEvent* event)
{
    // F3 is used up here; other keys go on to the base form, which keeps its own key handling.
    if (event->key() == Qt::Key_F3) {
        btVisualizaObsClick();
        return;
    }
    ui::Form::keyPressEvent(event);
}

void T_frmRelReposicao::btConsultarClick()
{
    DataSet d;
    // On an error the method leaves at once, so the rows, the grid and the print button stay as
    // the previous query left them.
    if (!ui::comErroMostrado([&] {
            d = estoque::reposicoesPeriodo(_dm().ConnecDm, cboFilial->currentText().left(5), dtInicial->date(),
                                           dtFinal->date());
        }))
        return;
    // The same rows go to linhas and to the model. btVisualizaObsClick uses the grid's row number
    // as an index into linhas, so the two must be replaced together.
    linhas = d;
    modelo->setDataSet(d);
    if (d.recordCount() > 0)
        DBGrid1->selectRow(0);
    // Depends on the query having succeeded, not on the number of rows.
    btImprimir->setEnabled(true);
}

void T_frmRelReposicao::btVisualizaObsClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // Both tests are needed before field() is called: there must be rows, and the grid must have a
    // current one to give the index.
    if (linhas.isEmpty() || !i.isValid()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum registro selecionado !"), u'E', {mbOk});
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Observação:") + QStringLiteral("\r\n") +
                                 linhas.field(i.row(), QStringLiteral("observacao")).asString(),
                             u'I', {mbOk});
}

void T_frmRelReposicao::btImprimirClick()
{
    estoque::CabecalhoReposicao cab;
    // The branch name is read first, and an error in that read cancels the print with the button
    // still enabled.
    if (!ui::comErroMostrado([&] { cab.fantasia = estoque::fantasiaDaFilial(_dm().ConnecDm, glb_filial); }))
        return;
    cab.filial = cboFilial->currentText().left(5);
    cab.operador = glb_operador;
    cab.data = glb_data;
    cab.agora = relogio::agora();
    cab.rodape = glb_titulo + QStringLiteral(" - ") + glb_versao;
    estoque::mostrarRelatorio(this,
                              estoque::relatorioConsultaReposicao(linhas, cab, dtInicial->date(), dtFinal->date()));
    btImprimir->setEnabled(false);
}
