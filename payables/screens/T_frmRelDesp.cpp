/*
 * Prints the expense report or the revenue report from one form, with origem_ deciding the tables,
 * the wording and the branches offered. The user picks a general or an individual report, and
 * rdTipoRelClick shows the matching panel and print button. Both print handlers check the
 * operator's right, turn the widgets into a FiltroRelatorio and pass it to imprimir, which reads
 * the rows, builds the report and previews it. ReceitaVendas_ carries the profit base from the
 * general handler to imprimir, so it must be set before that call.
 */
#include "payables/screens/T_frmRelDesp.h"

#include "cash/TotaisPeriodo.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/Operadores.h"
#include "core/screens/ImpressaoEstacao.h"
#include "payables/Receitas.h"
#include "payables/screens/ImpressaoRelatorioContas.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace payables;

namespace {

// Queries of this form, and the report data itself, go through this one connection.
Connection& conexaoRel()
{
    return _dm().ConnecDm;
}

// Creates the radio buttons and stores them in the members whose addresses are in botoes. The
// captions pair with the buttons by position, so legendas needs at least as many entries. The
// first button of the list starts checked, which makes the order of the list the choice of
// default.
QGroupBox* grupoRadios(QWidget* pai, const QString& titulo, std::initializer_list<QRadioButton**> botoes,
                       const QStringList& legendas)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* v = new QVBoxLayout(g);
    auto* grupo = new QButtonGroup(g);
    int i = 0;
    for (QRadioButton** b : botoes) {
        *b = new QRadioButton(legendas.at(i++), g);
        grupo->addButton(*b);
        v->addWidget(*b);
    }
    (*botoes.begin())[0]->setChecked(true);
    return g;
}

QDateEdit* dataRel(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

// despesas() picks the captions and colours here and the queries later on. The first choice of
// each radio group is already checked before the signals are connected, so no handler runs during
// construction.
T_frmRelContas::T_frmRelContas(OrigemRelatorio origem, QWidget* parent) : ui::Form(parent), origem_(origem)
{
    setWindowTitle(glb_titulo);
    lblTitulo = rotuloTitulo(despesas() ? QStringLiteral("Relatório de Despesas") : QStringLiteral("Relatório de Receitas"),
                             this);
    lblTitulo->setStyleSheet(despesas() ? QStringLiteral("background: white; color: black;")
                                        : QStringLiteral("background: black; color: white;"));
    lblTitulo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* tipoRel = grupoRadios(this, QStringLiteral("Tipo do Relatório"), {&rdGeral, &rdIndividual},
                                {QStringLiteral("Geral"), QStringLiteral("Individual")});
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    chkDataFiscal = new QCheckBox(QStringLiteral("Data Fiscal"), this);

    pnlConfGeral = new QFrame(this);
    auto* gg = new QGridLayout(pnlConfGeral);
    dataI = dataRel(pnlConfGeral, "dataI");
    dataF = dataRel(pnlConfGeral, "dataF");
    auto* periodo = new QGroupBox(QStringLiteral("Período"), pnlConfGeral);
    auto* gp = new QGridLayout(periodo);
    gp->addWidget(new QLabel(QStringLiteral("Início :"), periodo), 0, 0);
    gp->addWidget(dataI, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Fim :"), periodo), 1, 0);
    gp->addWidget(dataF, 1, 1);
    auto* tipoImp = grupoRadios(pnlConfGeral, QStringLiteral("Tipo de Impressão"), {&rdAnalitica, &rdSintetica},
                                {QStringLiteral("Analítica"), QStringLiteral("Sintética")});
    auto* contas = grupoRadios(pnlConfGeral, QStringLiteral("Contas"), {&rdTodas, &rdApenas, &rdControle},
                               {QStringLiteral("Todas"),
                                despesas() ? QStringLiteral("Apenas despesas") : QStringLiteral("Apenas Receitas"),
                                QStringLiteral("Apenas Controle")});
    cboTipo = new QComboBox(pnlConfGeral);
    cboTipo->setObjectName(QStringLiteral("cboTipo"));
    cboTipo->addItems({QStringLiteral("Todas"), QStringLiteral("Fixa"), QStringLiteral("Variável")});
    // The two print buttons sit in the bottom row of the form and not in the panels. Hiding a
    // panel doesn't hide its button, so rdTipoRelClick has to switch both.
    btImprimirGeral = new QPushButton(QStringLiteral("Im&primir"), this);
    btImprimirGeral->setToolTip(QStringLiteral("imprimir relatório geral"));
    gg->addWidget(periodo, 0, 0, 2, 1);
    gg->addWidget(tipoImp, 0, 1);
    gg->addWidget(contas, 0, 2, 2, 1);
    // The fixed or variable choice exists for expenses only. On the revenue form the box stays
    // hidden at index 0, and the print handler ignores it.
    if (despesas()) {
        gg->addWidget(new QLabel(QStringLiteral("Tipo:"), pnlConfGeral), 1, 1);
        gg->addWidget(cboTipo, 2, 1);
    } else
        cboTipo->setVisible(false);

    pnlConfIndividual = new QFrame(this);
    auto* gi = new QGridLayout(pnlConfIndividual);
    cboConta = new QComboBox(pnlConfIndividual);
    cboConta->setObjectName(QStringLiteral("cboConta"));
    cbosubconta = new QComboBox(pnlConfIndividual);
    cbosubconta->setObjectName(QStringLiteral("cbosubconta"));
    DataIInd = dataRel(pnlConfIndividual, "DataIInd");
    DataFInd = dataRel(pnlConfIndividual, "DataFInd");
    auto* periodoInd = new QGroupBox(QStringLiteral("Período"), pnlConfIndividual);
    auto* gpi = new QGridLayout(periodoInd);
    gpi->addWidget(new QLabel(QStringLiteral("Início :"), periodoInd), 0, 0);
    gpi->addWidget(DataIInd, 0, 1);
    gpi->addWidget(new QLabel(QStringLiteral("Fim :"), periodoInd), 1, 0);
    gpi->addWidget(DataFInd, 1, 1);
    auto* tipoImpInd = grupoRadios(pnlConfIndividual, QStringLiteral("Tipo de Impressão"), {&rdAnalitico, &rdSintetico},
                                   {QStringLiteral("Analítico"), QStringLiteral("Sintético")});
    gi->addWidget(new QLabel(QStringLiteral("Selecione uma conta :"), pnlConfIndividual), 0, 0);
    gi->addWidget(cboConta, 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("Sub-conta :"), pnlConfIndividual), 1, 0);
    gi->addWidget(cbosubconta, 1, 1);
    gi->addWidget(periodoInd, 2, 0);
    gi->addWidget(tipoImpInd, 2, 1);
    btImprimirIndividual = new QPushButton(QStringLiteral("Im&primir"), this);
    btImprimirIndividual->setToolTip(QStringLiteral("imprimir relatório individual"));
    btSair = new QPushButton(QStringLiteral("&Sair"), this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(tipoRel);
    auto* gf = new QGridLayout;
    gf->addWidget(new QLabel(QStringLiteral("Filial:"), this), 0, 0);
    gf->addWidget(cboFilial, 0, 1);
    gf->addWidget(chkDataFiscal, 1, 1);
    topo->addLayout(gf, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(btImprimirGeral);
    baixo->addWidget(btImprimirIndividual);
    baixo->addWidget(btSair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblTitulo);
    v->addLayout(topo);
    v->addWidget(pnlConfGeral);
    v->addWidget(pnlConfIndividual);
    v->addLayout(baixo);
    // Matches rdGeral being checked at the start.
    pnlConfIndividual->setVisible(false);
    btImprimirIndividual->setVisible(false);
    resize(720, 460);

    // The two types exclude each other, so watching one button is enough: toggled fires when it is
    // checked and when it is unchecked.
    connect(rdGeral, &QRadioButton::toggled, this, [this] { rdTipoRelClick(); });
    connect(cboFilial, &QComboBox::activated, this, &T_frmRelContas::cboFilialSelect);
    connect(btImprimirGeral, &QPushButton::clicked, this, &T_frmRelContas::btImprimirGeralClick);
    connect(btImprimirIndividual, &QPushButton::clicked, this, &T_frmRelContas::btImprimirIndividualClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
    // The lists of these boxes depend on choices made elsewhere on the form, so they are refreshed
    // when the box is entered.
    cboConta->installEventFilter(this);
    cbosubconta->installEventFilter(this);
}

void T_frmRelContas::primeiraExibicao()
{
    FormShow();
}

// Gives "Todas" or the five-character branch code: "00002 NORTE" becomes "00002". "Todas" also has
// five letters, but the test keeps the special case plain to see.
QString T_frmRelContas::filialCodigo() const
{
    const QString t = cboFilial->currentText();
    return t.startsWith(QLatin1String("Todas")) ? QStringLiteral("Todas") : t.left(5);
}

// Prepares the form when it is first shown. The branch box comes before the accounts, since
// carregarContas filters by the chosen branch.
void T_frmRelContas::FormShow()
{
    setWindowTitle(glb_titulo);
    dataI->setDate(glb_data);
    // The period runs from the session date to 30 days later: 10/03 gives 09/04.
    dataF->setDate(glb_data.addDays(30));
    ui::comErroMostrado([&] {
        Connection& c = conexaoRel();
        cboFilial->clear();
        DataSet filiais;
        // On the expense form an operator gets the whole list, with "Todas" on top, only when
        // filialacesso holds exactly "Todas"; otherwise the login branch is the single choice. The
        // revenue form offers every branch to everyone.
        if (despesas()) {
            const QString acesso =
                c.scalar(QStringLiteral("select filialacesso from senhas where operador = :o"),
                         {{QStringLiteral("o"), glb_operador}})
                    .toString();
            if (acesso == QLatin1String("Todas")) {
                cboFilial->addItem(QStringLiteral("Todas"));
                filiais = c.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
            } else
                filiais = c.select(QStringLiteral("select codigofilial, descricao from filiais where codigofilial = :f"
                                                  " order by codigofilial"),
                                   {{QStringLiteral("f"), glb_filial}});
        } else {
            cboFilial->addItem(QStringLiteral("Todas"));
            filiais = c.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
        }
        for (int i = 0; i < filiais.recordCount(); ++i)
            cboFilial->addItem(filiais.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                               filiais.field(i, QStringLiteral("descricao")).asString());
        // Starts on the login branch. "Todas", when offered, is the first item and stays chosen if
        // no branch matches.
        for (int i = 0; i < cboFilial->count(); ++i)
            if (cboFilial->itemText(i).startsWith(glb_filial))
                cboFilial->setCurrentIndex(i);
        // The revenue form also ties the general print button to the "receitaslancar" right;
        // podeImprimir still applies on top of it.
        if (!despesas())
            btImprimirGeral->setEnabled(acesso::temDireito(QStringLiteral("receitaslancar")));
    });
    // Expense accounts are loaded now and at each change of branch. Revenue accounts are loaded
    // when the account box is entered.
    if (despesas())
        carregarContas();
    // Called directly because the radio button may not have changed, in which case toggled
    // wouldn't fire.
    rdTipoRelClick();
}

void T_frmRelContas::rdTipoRelClick()
{
    const bool geral = rdGeral->isChecked();
    pnlConfGeral->setVisible(geral);
    btImprimirGeral->setVisible(geral);
    pnlConfIndividual->setVisible(!geral);
    btImprimirIndividual->setVisible(!geral);
    // Each switch to the individual report sets its period back to the default, so dates typed
    // there before are lost. The general period is left alone.
    if (!geral) {
        DataIInd->setDate(glb_data);
        DataFInd->setDate(glb_data.addDays(30));
    }
}

// Fills the account box for the chosen branch, with expenses sorted by code and revenues by
// description. The table name is joined into the SQL because it can't be a bound parameter; it is
// one of two fixed words, while the group and the branch are bound.
void T_frmRelContas::carregarContas()
{
    ui::comErroMostrado([&] {
        Connection& c = conexaoRel();
        const QString tabela = despesas() ? QStringLiteral("despesas") : QStringLiteral("receitas");
        const QString filial = filialCodigo();
        DataSet d;
        // With "Todas" the same expense account may exist in several branches, so it is grouped by
        // code and shown once, under the alphabetically first of its descriptions. Revenues get an
        // empty list here, so an individual revenue report needs a single branch.
        if (filial == QLatin1String("Todas"))
            d = despesas() ? c.select(QStringLiteral("select conta, min(descricao) as descricao from despesas"
                                                     " where grupo = :g group by conta order by conta"),
                                      {{QStringLiteral("g"), glb_grupo}})
                           : DataSet();
        else
            d = c.select(QStringLiteral("select conta, descricao from ") + tabela +
                             QStringLiteral(" where grupo = :g and codigofilial = :f order by ") +
                             (despesas() ? QStringLiteral("conta") : QStringLiteral("descricao")),
                         {{QStringLiteral("g"), glb_grupo}, {QStringLiteral("f"), filial}});
        // The old choice must be saved before clear() removes it.
        const QString atual = cboConta->currentText();
        cboConta->clear();
        for (int i = 0; i < d.recordCount(); ++i)
            cboConta->addItem(d.field(i, QStringLiteral("conta")).asString() + QLatin1Char('-') +
                              d.field(i, QStringLiteral("descricao")).asString());
        // Keeps the account if the new list still has the same text. Otherwise findText gives -1
        // and the box goes blank, undoing the automatic choice of the first item, so that the
        // print handler asks for an account.
        cboConta->setCurrentIndex(cboConta->findText(atual));
    });
}

void T_frmRelContas::cboFilialSelect()
{
    if (despesas())
        carregarContas();
}

// Counterpart of the loading done for expenses in FormShow and cboFilialSelect.
void T_frmRelContas::cboContaEnter()
{
    if (!despesas())
        carregarContas();
}

// Rebuilds the sub-account list on each entry, for the account and branch chosen at that moment,
// and starts again at "Todas". A sub-account picked earlier has to be picked again.
void T_frmRelContas::cbosubcontaEnter()
{
    // Clearing comes first, so that without an account no sub-accounts of an earlier one are left
    // on show.
    cbosubconta->clear();
    if (cboConta->currentText().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione uma conta !"), QLatin1Char('C'), {mbOk});
        return;
    }
    cbosubconta->addItem(QStringLiteral("Todas"));
    ui::comErroMostrado([&] {
        const QString tabela = despesas() ? QStringLiteral("despesasub") : QStringLiteral("receitasub");
        const QString filial = filialCodigo();
        const QString ordem = despesas() ? QStringLiteral("idsubconta") : QStringLiteral("descricao");
        DataSet d;
        // Same rule as for the accounts: expenses are grouped over the branches, while revenues
        // offer nothing beyond "Todas". The account code is the first five characters of the item,
        // so "00012-ALUGUEL" gives "00012".
        if (filial == QLatin1String("Todas"))
            d = despesas() ? conexaoRel().select(QStringLiteral("select idsubconta, min(descricao) as descricao from ") +
                                                     tabela +
                                                     QStringLiteral(" where idconta = :c group by idsubconta order by "
                                                                    "idsubconta"),
                                                 {{QStringLiteral("c"), cboConta->currentText().left(5)}})
                           : DataSet();
        else
            d = conexaoRel().select(QStringLiteral("select idsubconta, descricao from ") + tabela +
                                        QStringLiteral(" where idconta = :c and codigofilial = :f order by ") + ordem,
                                    {{QStringLiteral("c"), cboConta->currentText().left(5)},
                                     {QStringLiteral("f"), filial}});
        for (int i = 0; i < d.recordCount(); ++i)
            cbosubconta->addItem(d.field(i, QStringLiteral("idsubconta")).asString() + QLatin1Char('-') +
                                 d.field(i, QStringLiteral("descricao")).asString());
    });
    cbosubconta->setCurrentIndex(0);
}

// Reads the right from the database at each print, so a change counts at once. The same right
// covers both reports. If the reading fails, v stays empty and printing is refused.
bool T_frmRelContas::podeImprimir()
{
    QString v;
    ui::comErroMostrado([&] {
        v = conexaoRel()
                .scalar(QStringLiteral("select despesasrel from senhas where operador = :o"),
                        {{QStringLiteral("o"), glb_operador}})
                .toString();
    });
    // The right is held only when it is "S".
    if (v != QLatin1String("S")) {
        T_frmMensagens::Mensagem(QStringLiteral("Operador não tem acesso !"), QLatin1Char('C'), {mbOk});
        return false;
    }
    return true;
}

// Builds the filter of the general report. conta is only the wording for the heading; the
// selection itself travels in f.
void T_frmRelContas::btImprimirGeralClick()
{
    if (!podeImprimir())
        return;
    FiltroRelatorio f;
    f.origem = origem_;
    f.geral = true;
    f.analitico = rdAnalitica->isChecked();
    f.inicio = dataI->date();
    f.fim = dataF->date();
    f.dataFiscal = chkDataFiscal->isChecked();
    f.filial = filialCodigo();
    // "S" keeps the accounts flagged as expense or revenue, "N" the control ones, and an empty
    // string means no such filter.
    f.tipoContas = rdApenas->isChecked() ? QStringLiteral("S") : rdControle->isChecked() ? QStringLiteral("N") : QString();
    // Index 0 is "Todas" and sets no filter; the others are cut to their first letter, "F" for
    // Fixa or "V" for Variável.
    if (despesas() && cboTipo->currentIndex() > 0)
        f.tipoDespesa = cboTipo->currentText().left(1);
    QString conta = QStringLiteral("Todas");
    if (rdApenas->isChecked())
        conta = despesas() ? QStringLiteral("Despesas") : QStringLiteral("Receitas");
    else if (rdControle->isChecked())
        conta = QStringLiteral("Controle");
    // The profit base of the period's sales, for the expense accounts only; every general print starts
    // it again.
    ReceitaVendas_ = Currency();
    if (despesas() && rdApenas->isChecked() && f.analitico) {
        ui::comErroMostrado([&] {
            // This return leaves only the lambda. The operator is told about the restriction and
            // the report is still printed, with a profit base of zero.
            if (!acesso::SemRestricaoFilial(f.filial, glb_operador)) {
                T_frmMensagens::Mensagem(QStringLiteral("Operador com restrição de acesso a filial.!"), QLatin1Char('I'),
                                         {mbOk});
                return;
            }
            const cash::TotaisPeriodo t = cash::somarPeriodo(conexaoRel(), {f.inicio, f.fim, f.filial, QString()});
            // Sales of 1000.00 that cost 600.00 give a base of 400.00.
            ReceitaVendas_ = t.ReceitaVenda - t.CustosVenda;
        });
    }
    imprimir(f, conta, QString());
}

// Builds the filter for one account and one of its sub-accounts, or all of them. An account is
// compulsory, and the focus goes back to its box when it is blank.
void T_frmRelContas::btImprimirIndividualClick()
{
    if (!podeImprimir())
        return;
    if (cboConta->currentText().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(despesas() ? QStringLiteral("Selecione uma conta antes de imprimir !")
                                            : QStringLiteral("Selecione uma conta antes de imprimir. "),
                                 QLatin1Char('C'), {mbOk});
        cboConta->setFocus();
        return;
    }
    FiltroRelatorio f;
    f.origem = origem_;
    f.geral = false;
    f.analitico = rdAnalitico->isChecked();
    f.inicio = DataIInd->date();
    f.fim = DataFInd->date();
    f.dataFiscal = chkDataFiscal->isChecked();
    f.filial = filialCodigo();
    f.conta = cboConta->currentText().left(5);
    // A sub-account box never entered means every sub-account.
    f.subconta = cbosubconta->currentText().trimmed().isEmpty() ? QStringLiteral("Todas") : cbosubconta->currentText();
    f.grupo = glb_grupo;
    imprimir(f, cboConta->currentText(), cbosubconta->currentText());
}

// Common end of both print handlers. Reading comes first and building after it, so a failed query
// leaves ultimo_ with the earlier report and opens no preview.
void T_frmRelContas::imprimir(const FiltroRelatorio& f, const QString& conta, const QString& subconta)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DataSet linhas;
    payables_telas::CabecalhoRelatorio cab;
    const bool ok = ui::comErroMostrado([&] {
        linhas = dadosRelatorio(conexaoRel(), f);
        cab.fantasia = cabecalhoRecibo(conexaoRel(), glb_filial).fantasia;
    });
    // Must run before the test of ok: override cursors are stacked, and leaving early would keep
    // the wait cursor on the whole application.
    QApplication::restoreOverrideCursor();
    if (!ok)
        return;
    // The heading shows the full text of the chosen branch, code and name, while the trade name
    // above it is that of the login branch.
    cab.filial = cboFilial->currentText();
    cab.conta = conta;
    cab.subconta = subconta;
    cab.operador = glb_operador;
    cab.titulo = glb_titulo;
    cab.versao = glb_versao;
    cab.inicio = f.inicio;
    cab.fim = f.fim;
    cab.agora = relogio::agora();
    payables_telas::OpcoesRelatorio o;
    o.origem = origem_;
    o.geral = f.geral;
    o.analitico = f.analitico;
    // Separate totals of fixed and variable expenses make sense only when both kinds are in the
    // report, that is, with the type box at "Todas".
    o.totaisFixaVariavel = despesas() && f.geral && cboTipo->currentIndex() == 0;
    // ReceitaVendas_ keeps its value after a general print, so an individual report must not pick
    // it up; it gets zero instead.
    o.baseLucro = f.geral && f.analitico ? ReceitaVendas_ : Currency();
    // Held by the form, so the report outlives this call; the one before is released here.
    ultimo_ = std::make_unique<report::TextReport>();
    payables_telas::imprimirRelatorioContas(*ultimo_, linhas, cab, o);
    const report::PrintOptions po = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(ultimo_->document(), po,
                                   despesas() ? QStringLiteral("Relatório de Despesas") : QStringLiteral("Relatório de Receitas"),
                                   this);
}

// Refreshes the two lists as their boxes are entered. focoEntreCampos matters here because
// entering the sub-account box resets its choice, which must not happen on a focus event that
// doesn't count as moving between fields.
bool T_frmRelContas::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == cboConta)
            cboContaEnter();
        else if (watched == cbosubconta)
            cbosubcontaEnter();
    }
    return ui::Form::eventFilter(watched, event);
}
