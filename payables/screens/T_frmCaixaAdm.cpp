/*
 * Adds up an operator's credits and debits between two dates, shows them in two columns with the
 * balance, and prints the same figures. FormActivate is the centre: it runs on first display, on
 * the search button and after a detail screen closes, so the amounts follow what was done there.
 * The detail screens come partly from the functions in payables::servicos() and partly from direct
 * calls. The printed report takes its amounts from the texts on the window and not from a new
 * calculation, so paper and screen agree.
 */
#include "payables/screens/T_frmCaixaAdm.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "payables/Servicos.h"
#include "payables/screens/T_frmContasaPagar.h"
#include "payables/screens/T_frmpendencias.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

Connection& conexaoAdm()
{
    return _dm2().ConnecDM2;
}

QString mascara(Currency v)
{
    // An amount of 1234.5 comes out as "1.234,50". imprimir undoes exactly this form when it reads
    // the balance back, so the two must change together.
    return v.format(u"###,###,##0.00", QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

T_frmCaixaAdm::T_frmCaixaAdm(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Caixa Administrativo"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Caixa Administrativo"), this));
    raiz->addWidget(new QLabel(QStringLiteral("O caixa administrativo é responsável pelo resumo dos valores que são "
                                              "\nmovimentados pela empresa."),
                               this));
    // Gives each column a grid layout at once, because item below casts the group's layout to
    // QGridLayout without testing it.
    auto coluna = [&](const QString& titulo, const QString& cor) {
        auto* g = new QGroupBox(titulo, this);
        g->setStyleSheet(QStringLiteral("QGroupBox { color: %1; font-weight: bold; }").arg(cor));
        g->setLayout(new QGridLayout);
        return g;
    };
    auto* creditos = coluna(QStringLiteral("Créditos"), QStringLiteral("green"));
    auto* debitos = coluna(QStringLiteral("Débitos"), QStringLiteral("red"));
    // Takes the button and label pointers by reference and so fills the members themselves. The
    // row is the grid's present row count, which puts each new pair below the last.
    auto item = [&](QGroupBox* g, QPushButton*& b, QLabel*& l, const QString& legenda) {
        auto* grade = static_cast<QGridLayout*>(g->layout());
        const int linha = grade->rowCount();
        b = new QPushButton(legenda, g);
        l = new QLabel(QStringLiteral("0.00"), g);
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(b, linha, 0);
        grade->addWidget(l, linha, 1);
    };
    // The columns follow the effect on this balance, not the member names: bank debits stand among
    // the credits, bank credits among the debits, and CrPend sits in the debit column beside
    // Dbpend.
    item(creditos, SpeedButton3, CrCH, QStringLiteral("Cheques"));
    item(creditos, SpeedButton2, CrCA, QStringLiteral("Cartões"));
    item(creditos, SpeedButton1, CrCx, QStringLiteral("&Caixa das Filiais"));
    item(creditos, SpeedButton9, CrBanc, QStringLiteral("Contas bancárias (Débitos)"));
    item(debitos, SpeedButton4, DbCp, QStringLiteral("Contas a pagar"));
    item(debitos, SpeedButton5, DbBanc, QStringLiteral("Contas bancárias (Créditos)"));
    item(debitos, SpeedButton7, CrPend, QStringLiteral("&Pendências (Cheques Devol)"));
    item(debitos, SpeedButton8, Dbpend, QStringLiteral("&Pendências quitadas (CH.Dev)"));
    auto* colunas = new QHBoxLayout;
    colunas->addWidget(creditos);
    colunas->addWidget(debitos);
    raiz->addLayout(colunas);

    auto* saldo = new QHBoxLayout;
    saldo->addWidget(new QLabel(QStringLiteral("Saldo do caixa Administrativo ->"), this));
    txtSaldo = new QLineEdit(QStringLiteral("0,00"), this);
    txtSaldo->setReadOnly(true);
    txtSaldo->setEnabled(false);
    txtSaldo->setAlignment(Qt::AlignRight);
    saldo->addWidget(txtSaldo);
    raiz->addLayout(saldo);

    auto* periodo = new QGroupBox(QStringLiteral("Selecionar período"), this);
    auto* hp = new QHBoxLayout(periodo);
    // Both dates start at glb_data, so the first calculation covers that single day.
    DateEdit1 = new QDateEdit(glb_data, periodo);
    DateEdit2 = new QDateEdit(glb_data, periodo);
    for (QDateEdit* d : {DateEdit1, DateEdit2}) {
        // calendarWidget() gives a calendar only while the popup is on, so this must come before
        // the connection to DateEdit1's calendar further down.
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    SpeedButton12 = new QPushButton(QStringLiteral("Pesquisar"), periodo);
    SpeedButton12->setToolTip(QStringLiteral("pesquisar"));
    hp->addWidget(DateEdit1);
    hp->addWidget(new QLabel(QStringLiteral("até"), periodo));
    hp->addWidget(DateEdit2);
    hp->addWidget(SpeedButton12);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(periodo);
    btAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btAjuda, BitBtn2, BitBtn1})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // The end date follows a start date chosen from the calendar, not one typed.
    connect(DateEdit1->calendarWidget(), &QCalendarWidget::clicked, this, [this](QDate d) { DateEdit2->setDate(d); });
    connect(SpeedButton12, &QPushButton::clicked, this, &T_frmCaixaAdm::FormActivate);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmCaixaAdm::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    const auto& s = payables::servicos();
    // Wires a button to a screen held as a function. An empty function leaves its button disabled,
    // so the click cannot call it; this is settled when the window is built. The lambda keeps its
    // own copy of the function, and the amounts are computed again once the call returns.
    auto ligar = [&](QPushButton* b, const std::function<void(QWidget*)>& abrir) {
        b->setEnabled(bool(abrir));
        connect(b, &QPushButton::clicked, this, [this, abrir] {
            abrir(this);
            FormActivate();
        });
    };
    ligar(SpeedButton3, s.abrirChequesReceber);
    ligar(SpeedButton2, s.abrirCartoesReceber);
    ligar(SpeedButton1, s.abrirCaixaDasFiliais);
    // Both bank buttons open the same screen, but through abrirBancos, which asks for a right of
    // its own first.
    SpeedButton5->setEnabled(bool(s.abrirContasBanco));
    SpeedButton9->setEnabled(bool(s.abrirContasBanco));
    connect(SpeedButton5, &QPushButton::clicked, this, &T_frmCaixaAdm::abrirBancos);
    connect(SpeedButton9, &QPushButton::clicked, this, &T_frmCaixaAdm::abrirBancos);
    connect(SpeedButton4, &QPushButton::clicked, this, [this] {
        T_frmContasaPagar::abrir(this);
        FormActivate();
    });
    // Open items and those resolved today are the same screen with a different list.
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { abrirPendencias(payables::ListaPendencias::Abertas); });
    connect(SpeedButton8, &QPushButton::clicked, this,
            [this] { abrirPendencias(payables::ListaPendencias::ResolvidasHoje); });
}

void T_frmCaixaAdm::primeiraExibicao()
{
    if (!glb_titulo.isEmpty())
        setWindowTitle(glb_titulo);
    FormActivate();
}

// Without the right it returns before touching the labels, so they keep what they showed before.
void T_frmCaixaAdm::FormActivate()
{
    ui::comErroMostrado([&] {
        if (!acesso::temDireito(QStringLiteral("rotcaixaadm")))
            return;
        // The sums are complete before the first label is written; if the calculation fails, the
        // error is shown and the earlier amounts stay together instead of mixing with new ones.
        const payables::SomasCaixaAdm s =
            payables::somarCaixaAdm(conexaoAdm(), glb_operador, DateEdit1->date(), DateEdit2->date());
        CrCH->setText(mascara(s.cheques));
        CrCA->setText(mascara(s.cartoes));
        CrCx->setText(mascara(s.caixas));
        DbCp->setText(mascara(s.cp));
        // The crossing is meant: money credited at the bank goes to the debit label, and the
        // bank's debits to the credit label.
        DbBanc->setText(mascara(s.creditosBanco));
        CrBanc->setText(mascara(s.debitosBanco));
        CrPend->setText(mascara(s.pendencias));
        Dbpend->setText(mascara(s.pendenciasq));
        txtSaldo->setText(mascara(s.saldo()));
    });
}

// A refusal is kept in mensagem as well as shown, and the amounts are not computed again because
// nothing was opened.
void T_frmCaixaAdm::abrirBancos()
{
    if (!acesso::temDireito(QStringLiteral("outmovbanco"))) {
        mensagem = QStringLiteral("Acesso negado!");
        T_frmMensagens::Mensagem(mensagem, u'E', {mbOk});
        return;
    }
    payables::servicos().abrirContasBanco(this);
    FormActivate();
}

// The list is loaded before the window appears; if carregar gives false, nothing is shown and the
// amounts stay as they are.
void T_frmCaixaAdm::abrirPendencias(payables::ListaPendencias qual)
{
    T_frmpendencias f(qual, this);
    if (!f.carregar())
        return;
    f.showModal();
    FormActivate();
}

// Fills rel from what the window shows at this moment. Header and footer are set before open(),
// and close() ends the text before BitBtn2Click passes it to the preview.
void T_frmCaixaAdm::imprimir(report::TextReport& rel) const
{
    using namespace report;
    // A failed read of the branch name is shown but does not stop the report; the name line then
    // prints empty.
    QString fantasia;
    ui::comErroMostrado([&] {
        fantasia = conexaoAdm()
                       .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                               {{QStringLiteral("f"), glb_filial}})
                       .toString();
    });
    // Read once, so every page header carries the same time.
    const QDateTime agora = relogio::agora();
    const QString inicio = DateEdit1->date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString fim = DateEdit2->date().toString(QStringLiteral("dd/MM/yyyy"));
    rel.setTitle(QStringLiteral("Relatório do Caixa Administrativo"));
    // The header copies the local values it needs, because rel belongs to the caller and outlives
    // this method.
    rel.setHeader([=](TextReport& r) {
        r.print(1, 1, fantasia, Expanded);
        r.print(2, 1, QStringLiteral("Relatório do Caixa Administrativo"), Bold);
        r.printRight(2, 80,
                     QStringLiteral("Data/hora: ") + glb_data.toString(QStringLiteral("dd/MM/yyyy")) +
                         QLatin1Char('-') + agora.time().toString(QStringLiteral("hh:mm:ss")));
        r.print(3, 1, QStringLiteral("Período: ") + inicio + QStringLiteral(" até ") + fim);
        r.printRight(3, 80, QStringLiteral("Operador.  : ") + glb_operador);
        r.print(4, 1, QString(80, QLatin1Char('=')));
        r.setLine(5);
    });
    rel.setFooter([](TextReport& r) {
        r.print(63, 1, QString(80, QLatin1Char('=')));
        // The page number is filled to three digits, so page 1 prints as 001.
        r.printRight(64, 80,
                     QStringLiteral("Página: ") + QString::number(r.page()).rightJustified(3, QLatin1Char('0')));
        r.print(64, 1, glb_titulo + QStringLiteral(" - ") + glb_versao, Condensed);
    });
    rel.open();
    const QString cur = QStringLiteral("R$");
    const QString traco(80, QLatin1Char('-'));
    rel.print(5, 6, QStringLiteral("CRÉDITO (+)"), Expanded);
    rel.print(5, 51, QStringLiteral("DÉBITO (-)"), Expanded);
    rel.print(6, 1, traco);
    // The 80-column page is split in two: credits start at column 1 and debits at column 41, on
    // shared lines.
    rel.print(7, 1, QStringLiteral("CHEQUES.........: ") + cur + CrCH->text());
    rel.print(7, 41, QStringLiteral("CONTAS A PAGAR......: ") + cur + DbCp->text());
    rel.print(8, 1, QStringLiteral("CARTÕES.........: ") + cur + CrCA->text());
    rel.print(8, 41, QStringLiteral("CONTAS BANCÁRIAS(cr): ") + cur + DbBanc->text());
    rel.print(9, 1, QStringLiteral("CAIXA FILIAIS...: ") + cur + CrCx->text());
    rel.print(10, 1, QStringLiteral("CONTAS BANC.(db): ") + cur + CrBanc->text());
    rel.print(10, 41, QStringLiteral("PENDÊNCIAS..........: ") + cur + CrPend->text());
    rel.print(11, 41, QStringLiteral("PENDÊNCIAS QUITADAS.: ") + cur + Dbpend->text());
    rel.print(13, 1, traco);
    rel.print(15, 3, QStringLiteral("Saldo : ") + cur);
    // Turns the shown "1.234,50" into "1234.50" for Currency. The thousands dots must go first;
    // with the comma changed first, the decimal dot would be removed too and leave "123450".
    const Currency saldo = Currency::fromString(
        QString(txtSaldo->text()).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')));
    rel.printValue(15, 11, QStringLiteral("##,###,##0.00"), saldo, Bold);
    rel.close();
}

// rel lives until this method ends; the preview works on its document with the print options of
// this station.
void T_frmCaixaAdm::BitBtn2Click()
{
    report::TextReport rel;
    imprimir(rel);
    const report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(rel.document(), o, QStringLiteral("Relatório do Caixa Administrativo"), this);
}
