/*
 * Builds the window that totals cash registers over a period, and keeps its filters within what
 * the logged-in operator may see. The constructor lays out the boxes and criarBotoes adds the
 * buttons beside them; on first display primeiraExibicao calls FormShow, which sets rights and
 * starting filters. btsomarClick turns the filters into a cash::FiltroPeriodo, keeps the result in
 * valores and has preencher write it to the boxes. Buttons and printouts later read valores or the
 * box texts, so a search has to come first for them to have figures.
 */
#include "cash/screens/T_FrmCaixaPer.h"

#include "cash/ConsultasCaixa.h"
#include "cash/screens/CamposValores.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/Operadores.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace caixa_per {

using cash::campos::caixaValor;
using cash::campos::dinheiro;

// The logged-in operator's branch access: "Todas" or one branch code.
bool acessaTodasFiliais()
{
    // Nothing is remembered between calls, so a change in the operator's access takes effect at
    // the next use; FormShow, CboFilialEnter and eventFilter each ask again.
    return cash::acessaTodasFiliais(_dm().ConnecDm, glb_operador);
}

} // namespace caixa_per

// The order matters: both value grids must exist before criarBotoes, which adds to them, and the
// combo boxes before the event filters are installed on their line edits.
T_FrmCaixaPer::T_FrmCaixaPer(QWidget* parent) : ui::Form(parent)
{
    using namespace caixa_per;
    setWindowTitle(QStringLiteral("Caixa"));
    lblTitulo = new QLabel(QStringLiteral("Relatório de Caixa por período "), this);
    QFont fonte = lblTitulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 3);
    lblTitulo->setFont(fonte);

    DataInicial = new QDateEdit(relogio::hoje(), this);
    DataFinal = new QDateEdit(relogio::hoje(), this);
    for (QDateEdit* d : {DataInicial, DataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    CboFilial = new QComboBox(this);
    CboFilial->setEditable(true);
    // The limit also cuts text that comes from the list, so a longer entry leaves only its first
    // five characters in the box. "Todas" has exactly five letters and survives whole.
    CboFilial->lineEdit()->setMaxLength(5);
    cbooperador = new QComboBox(this);
    cbooperador->setEditable(true);
    cbooperador->lineEdit()->setMaxLength(10);
    cbooperador->setEditText(QStringLiteral("Todos"));
    btsomar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Sair"), this);

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Início:"), this));
    filtros->addWidget(DataInicial);
    filtros->addWidget(new QLabel(QStringLiteral("Final:"), this));
    filtros->addWidget(DataFinal);
    filtros->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    filtros->addWidget(CboFilial);
    filtros->addWidget(new QLabel(QStringLiteral("Operador:"), this));
    filtros->addWidget(cbooperador);
    filtros->addWidget(btsomar);

    gbValores = new QGroupBox(QStringLiteral("Valores do caixa"), this);
    auto* g1 = new QGridLayout(gbValores);
    // The row numbers are a contract with criarBotoes, which puts its buttons in columns 2 and 3
    // of the same rows. Cheque is row 2 here, and SpeedButton26 and SpeedButton27 go to row 2
    // there; moving a box means moving its buttons too.
    txtSaldoInicial = caixaValor(gbValores, g1, 0, QStringLiteral("Saldo Inicial :"));
    txtDinheiro = caixaValor(gbValores, g1, 1, QStringLiteral("Dinheiro :"));
    txtcheque = caixaValor(gbValores, g1, 2, QStringLiteral("Cheque :"));
    txtCartao = caixaValor(gbValores, g1, 3, QStringLiteral("Cartão :"));
    txtTicket = caixaValor(gbValores, g1, 4, QStringLiteral("Ticket :"));
    txtCrediario = caixaValor(gbValores, g1, 5, QStringLiteral("Crediário :"));
    txtRecebimento = caixaValor(gbValores, g1, 6, QStringLiteral("Recebimento :"));
    txtSangria = caixaValor(gbValores, g1, 7, QStringLiteral("Sangria :"));
    txtSaldo = caixaValor(gbValores, g1, 8, QStringLiteral("Saldo :"));
    txtSobraFalta = caixaValor(gbValores, g1, 9, QStringLiteral("sobra/falta :"));
    txtOutrasReceitas = caixaValor(gbValores, g1, 10, QStringLiteral("Outras Receitas :"));
    g1->addWidget(new QLabel(QStringLiteral("Saldo Liquído:"), gbValores), 11, 0);
    lblSaldoLiq = new QLabel(gbValores);
    lblSaldoLiq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g1->addWidget(lblSaldoLiq, 11, 1);

    gbVendas = new QGroupBox(QStringLiteral("Informações de vendas"), this);
    auto* g2 = new QGridLayout(gbVendas);
    txtTotalVendas = caixaValor(gbVendas, g2, 0, QStringLiteral("Total de vendas :"));
    txtJurosRecebidos = caixaValor(gbVendas, g2, 1, QStringLiteral("Juros Recebidos :"));
    txtDevolucoes = caixaValor(gbVendas, g2, 2, QStringLiteral("Devolucoes :"));
    txtRenegociacoes = caixaValor(gbVendas, g2, 3, QStringLiteral("Renegociação :"));
    txtPerdao = caixaValor(gbVendas, g2, 4, QStringLiteral("Perdão :"));
    txtDescontoVenda = caixaValor(gbVendas, g2, 5, QStringLiteral("Desc. Venda :"));
    txtDescontoRec = caixaValor(gbVendas, g2, 6, QStringLiteral("Desc. Recebimento :"));
    txtQtdCupons = caixaValor(gbVendas, g2, 7, QStringLiteral("Qtd. Cupons :"));
    txtMediaCupons = caixaValor(gbVendas, g2, 8, QStringLiteral("Média Cupons :"));

    lblStatus = new QLabel(QStringLiteral("..."), this);
    auto* impressao = new QHBoxLayout;
    // Adds the bottom buttons to impressao before the stretch below, which keeps them together on
    // the left.
    criarBotoes(g1, g2, impressao);

    auto* l = new QVBoxLayout(this);
    l->addWidget(lblTitulo);
    l->addLayout(filtros);
    auto* paineis = new QHBoxLayout;
    paineis->addWidget(gbValores);
    paineis->addWidget(gbVendas);
    l->addLayout(paineis);
    impressao->addStretch();
    l->addLayout(impressao);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblStatus);
    rodape->addStretch();
    rodape->addWidget(BitBtn1);
    l->addLayout(rodape);

    CboFilial->lineEdit()->installEventFilter(this);
    cbooperador->lineEdit()->installEventFilter(this);
    connect(btsomar, &QPushButton::clicked, this, &T_FrmCaixaPer::btsomarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmCaixaPer::BitBtn1Click);
    // The activated signal comes only from a choice by the user, so clear, addItems and
    // setEditText in CboFilialEnter do not trigger CboFilialSelect.
    connect(CboFilial, &QComboBox::activated, this, &T_FrmCaixaPer::CboFilialSelect);
}

// Blanks around the word and letter case are ignored, so " todas" counts. An empty box does not,
// although CboFilialSelect leaves it empty after "Todas" is picked.
bool T_FrmCaixaPer::todasFiliais() const
{
    return CboFilial->currentText().trimmed().compare(QLatin1String("Todas"), Qt::CaseInsensitive) == 0;
}

// The access check comes before anything is stored, so a refused search leaves valores, the boxes
// and the status label as they were. Other code may call this on a window that was never shown,
// after setting the filters itself.
void T_FrmCaixaPer::btsomarClick()
{
    const QString filial = CboFilial->currentText().left(5);
    if (!acesso::SemRestricaoFilial(filial, glb_operador)) {
        QApplication::beep();
        mensagem = QStringLiteral("Operador com restrição de acesso a filial.!");
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('I'), {mbOk});
        return;
    }
    cash::FiltroPeriodo f;
    f.dataInicial = DataInicial->date();
    f.dataFinal = DataFinal->date();
    f.filial = CboFilial->currentText();
    f.operador = cbooperador->currentText();
    valores = cash::somarPeriodo(_dm3().ConnecDm3, f);
    // Kept apart from valores because btnEstornoClick refreshes this flag on its own; the totals
    // printouts take the flag from here.
    caixasencerrados = valores.caixasencerrados;
    // The warning does not stop the search. isVisible keeps it quiet when the window is only used
    // for its totals.
    if (!caixasencerrados && isVisible()) {
        mensagem = QStringLiteral("Existem caixas não encerrados no período escolhido !");
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('I'), {mbOk});
    }
    if (!cbooperador->currentText().isEmpty()) {
        abertura = valores.abertura;
        fechamento = valores.fechamento;
        lblStatus->setText(QStringLiteral("Caixa Encerrado: ") + abertura + QStringLiteral(" - ") + fechamento);
    }
    preencher();
}

// The texts written here are read back as amounts by the discount lists and by resumo, which strip
// commas first. A new number format must still parse that way.
void T_FrmCaixaPer::preencher()
{
    cash::campos::preencherValores(*this, valores, valores.saldoInicial, valores.qtdcupons);
}

// Not done in the constructor, so filters set by a caller that never shows the window are not
// overwritten.
void T_FrmCaixaPer::primeiraExibicao()
{
    FormShow();
}

// Rights only switch controls off here; nothing in this method enables them again, so the tests
// can run in any order without undoing each other.
void T_FrmCaixaPer::FormShow()
{
    const bool matriz = acesso::temDireito(QStringLiteral("relacessorelmatriz"));
    // Reads the box before glb_filial is put into it below, so this judges a branch set before the
    // window was shown. The last test of the method covers glb_filial itself.
    if (CboFilial->currentText().left(5) == QLatin1String("00001") && !matriz) {
        T_frmMensagens::Mensagem(QStringLiteral("Você não tem acesso aos relatórios da matriz!"), QLatin1Char('I'),
                                 {mbOk});
        btsomar->setEnabled(false);
    }
    // A disabled box still accepts setEditText, so the operator ends up fixed on glb_filial.
    if (!caixa_per::acessaTodasFiliais())
        CboFilial->setEnabled(false);
    DataInicial->setDate(relogio::hoje());
    DataFinal->setDate(relogio::hoje());
    CboFilial->setEditText(glb_filial);
    // Disabling a group box also disables its children, so the detail and list buttons inside both
    // panels stop working with it.
    if (!acesso::temDireito(QStringLiteral("relcaixa"))) {
        btsomar->setEnabled(false);
        gbValores->setEnabled(false);
        gbVendas->setEnabled(false);
    }
    if (!matriz && glb_filial == QLatin1String("00001"))
        btsomar->setEnabled(false);
}

// Refills the list and replaces the current text with the first entry: "Todas" for an operator
// with access to every branch, otherwise the first line that filiaisParaEscolha returns.
void T_FrmCaixaPer::CboFilialEnter()
{
    Connection& c = _dm().ConnecDm;
    const bool todas = caixa_per::acessaTodasFiliais();
    QStringList linhas;
    if (todas)
        linhas << QStringLiteral("Todas");
    linhas << cash::filiaisParaEscolha(c, todas, glb_filial);
    CboFilial->clear();
    CboFilial->addItems(linhas);
    if (!linhas.isEmpty())
        CboFilial->setEditText(linhas.first());
}

// Picking "Todas" empties the box, so the search receives an empty branch rather than the word.
void T_FrmCaixaPer::CboFilialSelect(int indice)
{
    if (CboFilial->itemText(indice) == QLatin1String("Todas"))
        CboFilial->setEditText(QString());
}

// The list follows the branch now in the box. The text is saved first because clear also empties
// the edit field, and it is put back even when that operator is not in the new list.
void T_FrmCaixaPer::cbooperadorEnter()
{
    const QString texto = cbooperador->currentText();
    QStringList linhas{QStringLiteral("Todos")};
    linhas << cash::operadoresDaFilial(_dm().ConnecDm, CboFilial->currentText().left(5));
    cbooperador->clear();
    cbooperador->addItems(linhas);
    cbooperador->setEditText(texto);
}

void T_FrmCaixaPer::BitBtn1Click()
{
    reject();
}

// Returning true swallows an event. Only keys typed in the branch box are ever swallowed; focus
// events refill the lists and then go on to the base class.
bool T_FrmCaixaPer::eventFilter(QObject* watched, QEvent* event)
{
    // Both pointers start as null, so an event that arrives before the boxes exist goes straight
    // to the base class.
    if (!CboFilial || !cbooperador)
        return ui::Form::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        if (watched == CboFilial->lineEdit())
            CboFilialEnter();
        else if (watched == cbooperador->lineEdit())
            cbooperadorEnter();
    } else if (event->type() == QEvent::KeyPress && watched == CboFilial->lineEdit()) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Without access to every branch, any key but Return and Enter is dropped, so the branch
        // cannot be changed by typing. The access question comes last, so those two keys never
        // cause it.
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter && !caixa_per::acessaTodasFiliais())
            return true;
    }
    return ui::Form::eventFilter(watched, event);
}
