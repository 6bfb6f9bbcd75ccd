/*
 * Takes a bank's slip return file from disk to the customers' accounts: it is parsed, imported
 * into the database, listed with totals, and its pending slips are then settled; the list can also
 * be printed and single rows deleted. The handlers describe what to show in an r240::Filtro, built
 * from the screen or from the file just read, and listar passes that same filter to the grid and
 * the totals so that both agree. The state of btnBaixar depends on chkBaixa and on the last
 * action, so the order of chkBaixaClick, btnExibirClick and direct setEnabled calls matters.
 */
#include "banking/screens/T_frmProcessaRetorno.h"

#include "banking/screens/GradeRecebiveis.h"
#include "banking/screens/Relatorios.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace r240 = banking::retorno240;
using r240::Arquivo;
using r240::ArquivoInvalido;
using r240::Baixa;
using r240::Importacao;
using r240::Totais;

namespace {

// Listing, importing, settling, deleting and the manager check in this form all go through this
// one connection.
Connection& conexaoRetorno() { return _dm12().ConnecDm12; }

QLineEdit* totalRetorno(QWidget* dono, const char* nome)
{
    auto* e = ui::Form::valorNomeado(dono, nome);
    e->setReadOnly(true);
    // Keeps the totals out of the tab order and unreachable by click, so the focus stays on fields
    // that can be edited.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The list printed from the current row on: 66 lines of 80 columns, a new page after line 59.
report::TextReport relatorioRetorno(const DataSet& d, int desde)
{
    // The caller must pass a non-empty set and a valid row in desde, since the header fields are
    // read from that row before the loop starts.
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Retorno da cobrança"));
    // File number and date come from the starting row and are repeated on each page, even when
    // later rows belong to another file.
    const QString nrArquivo = d.field(desde, QStringLiteral("idarquivo")).asString();
    const QString dataArquivo = d.field(desde, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Captures by value, so the header works on its own copies of the three strings, and a long
    // print shows one and the same time on all its pages. The report arrives as rep, because r
    // itself is still being set up here.
    r.setHeader([=](report::TextReport& rep) {
        rep.print(1, 2, QStringLiteral("RETORNO DA COBRANÇA CAIXA "), report::Expanded);
        rep.printRight(1, 80, QStringLiteral("Pag.:") + QString::number(rep.page()));
        rep.print(2, 1, QStringLiteral("NR.ARQUIVO : ") + nrArquivo + QStringLiteral("  DATA.ARQ : ") + dataArquivo);
        rep.print(3, 1, QStringLiteral("Impresso em: ") + agora);
        rep.print(4, 1, QStringLiteral("DOC.            DT PAG.      VALOR   JUROS   DESC      TARIFA     VARLOR PG "));
        rep.print(5, 1, QString(76, QLatin1Char('=')));
        rep.setLine(7);
    });
    r.open();
    for (int i = desde; i < d.recordCount(); ++i) {
        if (r.line() > 59)
            r.newPage();
        // Read after the possible page break, so the row uses the line the new page starts at and
        // not the old one.
        const int l = r.line();
        // The document is printed in two pieces, its first five characters and then up to eleven
        // more in bold; characters past the sixteenth are left out.
        const QString doc = d.field(i, QStringLiteral("documento")).asString();
        r.print(l, 2, doc.left(5));
        r.print(l, 8, doc.mid(5, 11), report::Bold);
        r.print(l, 17, d.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        r.printValue(l, 32, QStringLiteral("##,##0.00"), d.field(i, QStringLiteral("valor")).asCurrency());
        r.printValue(l, 40, QStringLiteral("#,##0.00"), d.field(i, QStringLiteral("juros")).asCurrency());
        r.printValue(l, 48, QStringLiteral("#,##0.00"), d.field(i, QStringLiteral("descontos")).asCurrency());
        r.printValue(l, 58, QStringLiteral("#,##0.00"), d.field(i, QStringLiteral("tarifa")).asCurrency());
        // Formatted and trimmed by hand so that any padding from the mask does not shift the
        // amount away from its right edge at column 78.
        r.printRight(l, 78, report::TextReport::formatMask(QStringLiteral("##,##0.00"),
                                                           d.field(i, QStringLiteral("valorpago")).asCurrency()).trimmed(),
                     report::Bold);
        r.nextLine();
    }
    r.close();
    return r;
}

} // namespace

// Builds the widgets and connections; dates, rights and the first list are set in FormShow.
T_frmProcessaRetorno::T_frmProcessaRetorno(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Baixa Boleto Bancário"));
    setFocusColouring(true);
    resize(1000, 600);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Processamento de Retorno Bancário"), this));
    lblArquivo = new QLabel(this);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    raiz->addWidget(lblArquivo);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Processados período:"), this));
    txtdtInicial = new QDateEdit(this);
    txtdtFinal = new QDateEdit(this);
    for (QDateEdit* e : {txtdtInicial, txtdtFinal}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
    }
    txtdtInicial->setObjectName(QStringLiteral("txtdtInicial"));
    txtdtFinal->setObjectName(QStringLiteral("txtdtFinal"));
    periodo->addWidget(txtdtInicial);
    periodo->addWidget(new QLabel(QStringLiteral("e"), this));
    periodo->addWidget(txtdtFinal);
    chkBaixa = new QCheckBox(QStringLiteral("Apenas os boletos não baixados"), this);
    chkBaixa->setObjectName(QStringLiteral("chkBaixa"));
    chkBaixa->setChecked(true);
    periodo->addWidget(chkBaixa);
    btnExibir = botaoNomeado(this, "btnExibir", QStringLiteral("&Exibir"));
    periodo->addWidget(btnExibir);
    periodo->addStretch();
    raiz->addLayout(periodo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo = new DataSetModel(DBGrid1);
    // These are the visible columns only. DBGrid1DblClick also reads banco from the data set, so
    // the query behind the grid has to return that field although no column shows it.
    modelo->setColumns({{QStringLiteral("inc"), QStringLiteral("Inc.")},
                        {QStringLiteral("idarquivo"), QStringLiteral("ID.Arquivo")},
                        {QStringLiteral("codigocliente"), QStringLiteral("Código")},
                        {QStringLiteral("nome"), QStringLiteral("Nome")},
                        {QStringLiteral("documento"), QStringLiteral("Doc")},
                        {QStringLiteral("valor"), QStringLiteral("Valor Tit."), QStringLiteral("##0.00"), Qt::AlignRight | Qt::AlignVCenter},
                        {QStringLiteral("descontos"), QStringLiteral("Desc.:"), QStringLiteral("##0.00"), Qt::AlignRight | Qt::AlignVCenter},
                        {QStringLiteral("tarifa"), QStringLiteral("Tarifa"), QStringLiteral("##0.00"), Qt::AlignRight | Qt::AlignVCenter},
                        {QStringLiteral("juros"), QStringLiteral("Juros"), QStringLiteral("##0.00"), Qt::AlignRight | Qt::AlignVCenter},
                        {QStringLiteral("valorcreditado"), QStringLiteral("Vlr. Creditado"), QStringLiteral("##0.00"),
                         Qt::AlignRight | Qt::AlignVCenter},
                        {QStringLiteral("vencimento"), QStringLiteral("Vencimento")},
                        {QStringLiteral("data"), QStringLiteral("Data")},
                        {QStringLiteral("baixado"), QStringLiteral("Baixado")}});
    banking::prepararGrade(DBGrid1, modelo);
    // Tab leaves the grid for the next widget instead of walking through its cells.
    DBGrid1->setTabKeyNavigation(false);
    raiz->addWidget(DBGrid1, 1);

    auto* totais = new QHBoxLayout;
    txtTotTitulo = totalRetorno(this, "txtTotTitulo");
    txtTotCreditado = totalRetorno(this, "txtTotCreditado");
    txtDescontos = totalRetorno(this, "txtDescontos");
    txtTarifa = totalRetorno(this, "txtTarifa");
    txtjuros = totalRetorno(this, "txtjuros");
    const std::pair<const char*, QLineEdit*> rotulos[] = {{"Total Títulos", txtTotTitulo}, {"Tot.Creditado:", txtTotCreditado},
                                                          {"Descontos R$:", txtDescontos}, {"Tot.Tarifa:", txtTarifa},
                                                          {"Juros:", txtjuros}};
    for (const auto& [r, e] : rotulos) {
        // The captions are plain char literals holding accented letters, so they are decoded as
        // UTF-8 explicitly.
        totais->addWidget(new QLabel(QString::fromUtf8(r), this));
        totais->addWidget(e);
    }
    raiz->addLayout(totais);

    auto* botoes = new QHBoxLayout;
    btnProcessar = botaoNomeado(this, "btnProcessar", QStringLiteral("Processar Arquivo Recebido do Banco"));
    btnBaixar = botaoNomeado(this, "btnBaixar", QStringLiteral("Baixar Contas dos Clientes"));
    btnImprimir = botaoNomeado(this, "btnImprimir", QStringLiteral("Imprimir Arquivo"));
    btnExcluir = botaoNomeado(this, "btnExcluir", QStringLiteral("Excluir Boleto"));
    btnSair = botaoNomeado(this, "btnSair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btnProcessar, btnBaixar, btnImprimir, btnExcluir, btnSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    connect(btnExibir, &QPushButton::clicked, this, &T_frmProcessaRetorno::btnExibirClick);
    // clicked is not emitted by setChecked, so methods that change the box in code call
    // chkBaixaClick themselves.
    connect(chkBaixa, &QCheckBox::clicked, this, &T_frmProcessaRetorno::chkBaixaClick);
    connect(btnProcessar, &QPushButton::clicked, this, &T_frmProcessaRetorno::btnProcessarClick);
    connect(btnBaixar, &QPushButton::clicked, this, &T_frmProcessaRetorno::btnBaixarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &T_frmProcessaRetorno::btnImprimirClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_frmProcessaRetorno::btnExcluirClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, &T_frmProcessaRetorno::DBGrid1DblClick);
}

// chkBaixaClick has to run before btnExibirClick: the first switches btnBaixar off, the second
// switches it back on when pending slips are listed.
void T_frmProcessaRetorno::FormShow()
{
    txtdtInicial->setDate(glb_data);
    txtdtFinal->setDate(glb_data);
    chkBaixaClick();
    // Starts false and stays so if the check raises an error, which leaves deletion disabled.
    bool gerente = false;
    ui::comErroMostrado([&] { gerente = acesso::temDireito(conexaoRetorno(), glb_operador, QStringLiteral("gerente")); });
    btnExcluir->setEnabled(gerente);
    btnExibirClick();
    btnProcessar->setFocus();
}

r240::Filtro T_frmProcessaRetorno::filtroDaTela() const
{
    r240::Filtro f;
    f.pendentes = chkBaixa->isChecked();
    f.inicio = txtdtInicial->date();
    f.fim = txtdtFinal->date();
    return f;
}

// The list and the totals are fetched in separate error scopes: if the list query fails, the grid
// keeps its previous rows and the totals are still requested.
void T_frmProcessaRetorno::listar(const r240::Filtro& f)
{
    ui::comErroMostrado([&] { modelo->setDataSet(banking::retorno240::listar(conexaoRetorno(), f)); });
    mostrarTotais(f);
}

void T_frmProcessaRetorno::mostrarTotais(const r240::Filtro& f)
{
    ui::comErroMostrado([&] {
        // The totals are fetched whole before any field is written, so a failed query leaves the
        // five old values together rather than a mixture.
        const Totais t = r240::totais(conexaoRetorno(), f);
        txtTotTitulo->setText(t.valor.toString(2));
        txtTotCreditado->setText(t.creditado.toString(2));
        txtDescontos->setText(t.descontos.toString(2));
        txtTarifa->setText(t.tarifa.toString(2));
        txtjuros->setText(t.juros.toString(2));
    });
}

// Settlement is offered for a list of pending slips; with the box unticked the list may hold
// settled ones and the button goes off.
void T_frmProcessaRetorno::btnExibirClick()
{
    btnBaixar->setEnabled(chkBaixa->isChecked());
    listar(filtroDaTela());
}

// The period can be edited only when the box is unticked. btnBaixar goes off because the grid
// still shows the rows of the previous choice, until btnExibirClick lists again.
void T_frmProcessaRetorno::chkBaixaClick()
{
    txtdtInicial->setEnabled(!chkBaixa->isChecked());
    txtdtFinal->setEnabled(!chkBaixa->isChecked());
    btnBaixar->setEnabled(false);
}

// Narrows the screen's current filter to the file of the row clicked. Another press of btnExibir
// starts from filtroDaTela again and so drops the restriction.
void T_frmProcessaRetorno::DBGrid1DblClick()
{
    const int i = DBGrid1->currentIndex().row();
    if (i < 0)
        return;
    r240::Filtro f = filtroDaTela();
    // A file is identified by its number and its bank together, the same pair btnProcessarClick
    // takes from the parsed file.
    f.nsa = int(modelo->dataSet().field(i, QStringLiteral("idarquivo")).asInteger());
    f.banco = modelo->dataSet().field(i, QStringLiteral("banco")).asString();
    listar(f);
}

// Parses the chosen file in memory, checks whether it was imported, asks, imports and lists it.
// Each failure or refusal returns early, and nothing is imported before the operator has
// confirmed.
void T_frmProcessaRetorno::btnProcessarClick()
{
    const QString nome = ui::escolherArquivo(this, QStringLiteral("Procurar arquivos de retorno"),
                                             QStringLiteral("Retorno (*.ret *.RET)"));
    // Set before the test, so a cancelled choice also clears the name of the previous file.
    lblArquivo->setText(nome);
    if (nome.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione o arquivo a ser processado!"), u'I', {mbOk});
        return;
    }
    QFile arq(nome);
    if (!arq.open(QIODevice::ReadOnly)) {
        T_frmMensagens::Mensagem(QStringLiteral("Não foi possível ler o arquivo ") + nome, u'E', {mbOk});
        return;
    }
    Arquivo a;
    try {
        a = r240::ler(arq.readAll());
    } catch (const ArquivoInvalido& e) {
        T_frmMensagens::Mensagem(e.mensagem, u'E', {mbOk});
        return;
    }
    // This filter is built from the file rather than the period on screen, so the rows just
    // imported are shown whatever dates are selected.
    r240::Filtro doArquivo;
    doArquivo.todasDoArquivo = true;
    doArquivo.pendentes = chkBaixa->isChecked();
    doArquivo.banco = a.banco;
    doArquivo.nsa = a.nsa;
    bool ja = false;
    if (!ui::comErroMostrado([&] { ja = r240::jaImportado(conexaoRetorno(), a); }))
        return;
    if (ja) {
        jaProcessado(doArquivo);
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma o processamento do arquivo \n\r") + nome + QStringLiteral("?"), u'Q',
                                  {mbSim, mbNao}))
        return;
    Importacao r;
    if (!ui::comErroMostrado([&] { r = r240::importar(conexaoRetorno(), sessaoAtual(), a); }))
        return;
    // The question above can stay open for a while, and the file may be imported elsewhere
    // meanwhile; the import therefore reports this case itself, and it ends like the earlier
    // check.
    if (r.jaProcessado) {
        jaProcessado(doArquivo);
        return;
    }
    // Refreshes the totals while the message is on screen; the grid follows once it is closed, and
    // listar computes the totals again with the same filter.
    mostrarTotais(doArquivo);
    T_frmMensagens::Mensagem(r240::mensagemImportacao(r), u'I', {mbOk});
    listar(doArquivo);
    // Enabled directly, whatever the state of chkBaixa, because btnBaixarClick ticks the box and
    // lists the pending slips before it asks.
    btnBaixar->setEnabled(true);
    btnBaixar->setFocus();
}

void T_frmProcessaRetorno::jaProcessado(r240::Filtro doArquivo)
{
    // The file's rows, settled ones too: the box is unticked, so the list and the box say the same.
    chkBaixa->setChecked(false);
    // Called by hand after setChecked; it frees the dates and disables settlement for this list.
    chkBaixaClick();
    // doArquivo was built before the box was unticked and may still ask for pending slips only. It
    // is a copy, so the caller's filter is unchanged.
    doArquivo.pendentes = false;
    listar(doArquivo);
    T_frmMensagens::Mensagem(QStringLiteral("Arquivo de retorno já processado!"), u'I', {mbOk});
}

// Settles the pending slips after three gates: the branch's expense account, an open cash register
// and the operator's answer. A non-empty text from semContaDespesa is the refusal, shown as it is.
void T_frmProcessaRetorno::btnBaixarClick()
{
    QString semConta;
    if (!ui::comErroMostrado([&] { semConta = r240::semContaDespesa(conexaoRetorno(), glb_filial); }))
        return;
    if (!semConta.isEmpty()) {
        T_frmMensagens::Mensagem(semConta, u'I', {mbOk});
        return;
    }
    if (!glb_caixaAberto) {
        // The button stays off until a later listing of pending slips or an import enables it.
        btnBaixar->setEnabled(false);
        T_frmMensagens::Mensagem(QStringLiteral("Caixa Fechado ! Não é possível baixar !"), u'I', {mbOk});
        return;
    }
    // baixar receives no filter, so what it settles does not depend on the grid. Showing all
    // pending slips first replaces a narrower view, such as one file opened by double click,
    // before the operator confirms.
    chkBaixa->setChecked(true);
    chkBaixaClick();
    btnExibirClick();
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma a baixa de todas Contas dos Clientes ?"), u'Q', {mbSim, mbNao}))
        return;
    Baixa b;
    // Caught here instead of through comErroMostrado to give the message its own introduction. The
    // button stays enabled, so the operator can try again.
    try {
        b = r240::baixar(conexaoRetorno(), sessaoAtual());
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Baixando os títulos. Informe a ocorrência abaixo ao suporte : \r\r") +
                                     db::textoAoOperador(e),
                                 u'E', {mbOk});
        return;
    }
    btnBaixar->setEnabled(false);
    btnExibirClick();
    // Needed a second time: btnExibirClick has just enabled the button again, because chkBaixa is
    // still ticked.
    btnBaixar->setEnabled(false);
    T_frmMensagens::Mensagem(r240::mensagemBaixa(b), u'I', {mbOk});
}

void T_frmProcessaRetorno::btnImprimirClick()
{
    const DataSet& d = modelo->dataSet();
    if (d.isEmpty())
        return;
    // With no current row the index is -1 and printing starts at the first slip; with row 4
    // current it starts at the fifth and runs to the end.
    const int desde = qMax(0, DBGrid1->currentIndex().row());
    const report::TextReport rel = relatorioRetorno(d, desde);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(rel.document(), o);
}

void T_frmProcessaRetorno::btnExcluirClick()
{
    const int i = DBGrid1->currentIndex().row();
    if (i < 0 || modelo->dataSet().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum boleto selecionado."), u'I', {mbOk});
        return;
    }
    // The right is asked again at the moment of deletion, since FormShow checked it when the form
    // was opened. An error in the check counts as not having it.
    bool gerente = false;
    ui::comErroMostrado([&] { gerente = acesso::temDireito(conexaoRetorno(), glb_operador, QStringLiteral("gerente")); });
    if (!gerente)
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir o retono do boleto selecionado?"), u'Q', {mbSim, mbNao}))
        return;
    // inc is the key handed to excluir; it is read from the data set by row, after the
    // confirmation.
    const qint64 inc = modelo->dataSet().field(i, QStringLiteral("inc")).asInteger();
    ui::comErroMostrado([&] { r240::excluir(conexaoRetorno(), sessaoAtual(), inc); });
}
