/*
 * Shows the transfers between products for a period and branch, and from there opens a transfer's
 * remark, cancels it or prints the list. btOkClick() loads the rows into ClientDataSetTranPrd and
 * gives them to the grid model; the other actions find their row in that data set by the grid's
 * row number, so both must keep the same order. Database work runs inside
 * estoqueRegistro::comErroMostrado, whose false result means the work failed. After a cancellation
 * the list is queried again rather than edited in place.
 */
#include "products/screens/T_frmTranPrd.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/ListReport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/TransferenciaProdutos.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_FrmProdutosEstoque.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

T_frmTranPrd::T_frmTranPrd(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Transferências entre produtos"));
    resize(900, 520);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Transferências entre produtos"), this));
    auto* topo = new QHBoxLayout;
    Datai = new QDateEdit(this);
    DataF = new QDateEdit(this);
    for (QDateEdit* d : {Datai, DataF}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    cboFilial = new QComboBox(this);
    cboFilial->setMinimumWidth(220);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    topo->addWidget(new QLabel(QStringLiteral("Período:"), this));
    topo->addWidget(Datai);
    topo->addWidget(DataF);
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    topo->addWidget(cboFilial);
    topo->addWidget(btOk);
    topo->addStretch();
    raiz->addLayout(topo);
    DBGrid1 = new QTableView(this);
    modelo = new DataSetModel(DBGrid1);
    // Each entry gives the data set field, the heading, the number format and, for the quantities,
    // the alignment. Empty braces leave a column without a format.
    modelo->setColumns({{QStringLiteral("codigo"), QStringLiteral("Cód.:"), {}},
                        {QStringLiteral("descricao"), QStringLiteral("Produto"), {}},
                        {QStringLiteral("codigodestino"), QStringLiteral("Cód. Dest."), {}},
                        {QStringLiteral("descricaodestino"), QStringLiteral("Produto destino"), {}},
                        {QStringLiteral("quantidade"), QStringLiteral("Qtd.:"), QStringLiteral("##0.00"),
                         Qt::AlignRight | Qt::AlignVCenter},
                        {QStringLiteral("quantidadedestino"), QStringLiteral("Qtd.Dest."), QStringLiteral("##0.00"),
                         Qt::AlignRight | Qt::AlignVCenter},
                        {QStringLiteral("data"), QStringLiteral("Data"), {}},
                        {QStringLiteral("usuario"), QStringLiteral("Usuário"), {}},
                        {QStringLiteral("codigofilial"), QStringLiteral("Filial"), {}}});
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    raiz->addWidget(DBGrid1, 1);
    auto* baixo = new QHBoxLayout;
    btHistorico = new QPushButton(QStringLiteral("&Histórico"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Sair"), this);
    baixo->addStretch();
    // In a dialog, push buttons are auto-default, so Enter could press one of them, the
    // cancellation included. btOk is left out of this loop and can still be triggered by Enter.
    for (QPushButton* b : {btHistorico, BitBtn2, BitBtn3, BitBtn1}) {
        b->setAutoDefault(false);
        baixo->addWidget(b);
    }
    raiz->addLayout(baixo);
    const std::pair<QObject*, const char*> nomes[] = {
        {Datai, "Datai"}, {DataF, "DataF"}, {cboFilial, "cboFilial"}, {btOk, "btOk"}, {DBGrid1, "DBGrid1"}};
    for (const auto& [o, n] : nomes)
        o->setObjectName(QLatin1String(n));
    connect(btOk, &QPushButton::clicked, this, &T_frmTranPrd::btOkClick);
    connect(btHistorico, &QPushButton::clicked, this, &T_frmTranPrd::btHistoricoClick);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmTranPrd::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmTranPrd::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Needed for cboFilialEnter(): the combo's focus events reach eventFilter() only through this
    // registration.
    cboFilial->installEventFilter(this);
}

// Runs through primeiraExibicao(). The period starts as the single working day and the combo holds
// just the working branch; no query is made, so the grid is empty until OK is pressed.
void T_frmTranPrd::FormShow()
{
    cboFilial->clear();
    cboFilial->addItem(glb_filial);
    Datai->setDate(glb_data);
    DataF->setDate(glb_data);
}

void T_frmTranPrd::keyPressEvent(QKeyEvent* e)
{
    // QDialog would close the window on Esc. Returning without calling the base class keeps it
    // open and starts the cancellation of the selected transfer instead.
    if (e->key() == Qt::Key_Escape) {
        BitBtn2Click();
        return;
    }
    ui::Form::keyPressEvent(e);
}

// Refills the branches when focus enters the combo, provided focoEntreCampos() accepts the focus
// change. The result of the base class is returned, so its own filtering still applies.
bool T_frmTranPrd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboFilial && event->type() == QEvent::FocusIn && focoEntreCampos(event))
        cboFilialEnter();
    return ui::Form::eventFilter(watched, event);
}

// Replaces the single entry set by FormShow() with all branches, ordered by code, and selects the
// first one. The query comes before clear(), so if it fails the previous entries and choice
// remain.
void T_frmTranPrd::cboFilialEnter()
{
    estoqueRegistro::comErroMostrado([this] {
        const DataSet f =
            _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
        const QSignalBlocker b(cboFilial);
        cboFilial->clear();
        for (int i = 0; i < f.recordCount(); ++i)
            cboFilial->addItem(f.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                               f.field(i, QStringLiteral("descricao")).asString());
        cboFilial->setCurrentIndex(0);
    });
}

// Loads the list for the chosen period and branch. The first five characters of the combo text are
// the branch code, which fits both the bare code from FormShow() and the "code description"
// entries of cboFilialEnter().
void T_frmTranPrd::btOkClick()
{
    estoqueRegistro::comErroMostrado([this] {
        ClientDataSetTranPrd =
            transferencia::listar(_dm().ConnecDm, Datai->date(), DataF->date(), cboFilial->currentText().left(5));
    });
    // Runs after a failed query too: the assignment above did not happen then, so the model gets
    // the former rows again and stays in step with ClientDataSetTranPrd.
    modelo->setDataSet(ClientDataSetTranPrd);
    if (modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(modelo->index(0, 0));
}

// Index of the selected row in ClientDataSetTranPrd, or -1 when nothing is selected or the index
// lies beyond the loaded rows.
int T_frmTranPrd::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < ClientDataSetTranPrd.recordCount() ? i.row() : -1;
}

void T_frmTranPrd::btHistoricoClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    T_frmMensagens::Mensagem(QStringLiteral("Histórico :\r\n") +
                                 ClientDataSetTranPrd.field(l, QStringLiteral("historico")).asString(),
                             u'C', {mbOk});
}

// Cancels the selected transfer after checking its day and asking the operator. It is reached from
// the button and from Esc.
void T_frmTranPrd::BitBtn2Click()
{
    const int l = linhaAtual();
    // An empty list has no transfer to cancel: nothing changes.
    if (l < 0)
        return;
    // Only transfers of the working day may be cancelled. With glb_data at 10/05, a row dated
    // 09/05 stops here, before the question. The date is also passed to transferencia::cancelar,
    // which can answer OutroDia itself.
    if (ClientDataSetTranPrd.field(l, QStringLiteral("data")).asDate() != glb_data) {
        T_frmMensagens::Mensagem(QStringLiteral("Transferência c/ data diferente do dia !"), u'C', {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma cancelamento ?"), u'Q', {mbSim, mbNao}))
        return;
    // The key is taken from the loaded rows here, because btOkClick() replaces them at the end.
    const qint64 inc = ClientDataSetTranPrd.field(l, QStringLiteral("inc")).asInteger();
    transferencia::Cancelamento r = transferencia::Cancelamento::Feito;
    // A database failure has already been shown at this point. Leaving now matters because r would
    // still hold its initial Feito, which would pass for a completed cancellation.
    if (!estoqueRegistro::comErroMostrado([&] { r = transferencia::cancelar(_dm().ConnecDm, inc, glb_data); }))
        return;
    if (r == transferencia::Cancelamento::JaCancelada)
        T_frmMensagens::Mensagem(QStringLiteral("Transferência já foi cancelada !"), u'C', {mbOk});
    else if (r == transferencia::Cancelamento::ProdutoAusente)
        T_frmMensagens::Mensagem(QStringLiteral("Produto da transferência não encontrado na filial !"), u'E', {mbOk});
    else if (r == transferencia::Cancelamento::OutroDia)
        T_frmMensagens::Mensagem(QStringLiteral("Transferência c/ data diferente do dia !"), u'C', {mbOk});
    // Both lists are refreshed whatever the outcome, since a refusal such as JaCancelada means
    // that the rows on screen no longer match the database.
    if (registro)
        estoqueRegistro::comErroMostrado([this] { registro->atualizarLista(); });
    btOkClick();
}

void T_frmTranPrd::imprimir(report::TextReport& r)
{
    QString fantasia;
    // If the trade name cannot be read, the error is shown and the report continues with an empty
    // name.
    estoqueRegistro::comErroMostrado([&] {
        fantasia = _dm()
                       .ConnecDm
                       .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                               {{QStringLiteral("f"), glb_filial}})
                       .toString();
    });
    report::ListFrame quadro;
    quadro.rodapeTitulo = glb_titulo;
    quadro.rodapeVersao = glb_versao;
    // Read once and captured by value, so each page heading carries the same time.
    const QDateTime agora = relogio::agora();
    r.setTitle(QStringLiteral("Transferência Entre Produtos "));
    r.setHeader([fantasia, agora](report::TextReport& t) {
        t.print(1, 1, fantasia, report::Bold | report::Expanded);
        t.printRight(1, 80, QStringLiteral("Data:  ") + glb_data.toString(QStringLiteral("dd/MM/yyyy")));
        t.print(2, 1, QStringLiteral("Transferência Entre Produtos "), report::Bold);
        t.printRight(2, 80, QStringLiteral("Hora:   ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
        t.print(3, 1, QStringLiteral("Filial: ") + glb_filial);
        t.printRight(3, 80, QStringLiteral("Op.:") + glb_operador);
        t.print(4, 1, QString(80, QLatin1Char('=')));
        t.print(5, 1,
                QStringLiteral("[  COD.  ][  PRODUTO                         ][TRANSF][DESTINO              ][Data  ]"
                               "[Operador]"),
                report::Condensed);
        t.print(6, 1, QString(80, QLatin1Char('=')));
        t.setLine(7);
    });
    r.setFooter([quadro](report::TextReport& t) { report::printListFooter(t, quadro); });
    r.open();
    const DataSet& d = ClientDataSetTranPrd;
    for (int i = 0; i < d.recordCount(); ++i) {
        if (r.line() > 61) {
            r.print(r.line(), 50, QStringLiteral("continua..."));
            r.newPage();
        }
        const int l = r.line();
        r.printRight(l, 5, d.field(i, QStringLiteral("codigo")).asString(), report::Condensed);
        r.print(l, 10, d.field(i, QStringLiteral("descricao")).asString(), report::Condensed);
        r.print(l, 42, d.field(i, QStringLiteral("quantidade")).asCurrency().toString(2), report::Condensed);
        // Code and description share one field cut at 30 characters, because the date starts at
        // column 65 of the same line.
        r.print(l, 47,
                (d.field(i, QStringLiteral("codigodestino")).asString() + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("descricaodestino")).asString())
                    .left(30),
                report::Condensed);
        r.print(l, 65, d.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                report::Condensed);
        r.print(l, 72, d.field(i, QStringLiteral("usuario")).asString(), report::Condensed);
        r.nextLine();
    }
    // The closing line needs room as well: with exactly 55 rows the counter stands at 62, and the
    // closing line moves to a second page.
    if (r.line() > 61) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
    r.print(r.line(), 1, QStringLiteral("fim do relatório") + QString(65, QLatin1Char('-')));
    r.close();
}

void T_frmTranPrd::BitBtn3Click()
{
    if (ClientDataSetTranPrd.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum ítem na grade"), u'C', {mbOk});
        return;
    }
    report::TextReport r;
    // imprimir() opens and closes the report, so the document is finished when it is handed to the
    // preview.
    imprimir(r);
    report::PrintOptions opcoes = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), opcoes, QStringLiteral("Prévia de Impressão"), this);
}
