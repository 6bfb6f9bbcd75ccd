/*
 * Takes in one revenue posting, has lancarReceita store it and prints its receipt on request.
 * FormShow loads the accounts and applies the access rights; sub-accounts and bank accounts are
 * listed when their combos gain focus, the former for the account chosen at that moment. The Exit
 * methods compare a combo's text with the rows last loaded, and they run both on leaving a combo
 * and again in btConfirmaClick. The receipt is built from the widgets, so it has to be printed
 * before they are reset.
 */
#include "payables/screens/T_frmRecLanca.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "payables/Inclusao.h"
#include "payables/PlanoReceitas.h"
#include "payables/screens/ImpressaoReceitas.h"
#include "payables/screens/T_frmRecCons.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace payables;

namespace {

Connection& conexaoLanca()
{
    return _dm().ConnecDm;
}

// Compares the field as text, exactly and with case. An empty data set gives false, so a list that
// failed to load rejects the item.
bool temItem(const DataSet& d, const QString& campo, const QString& valor)
{
    for (int i = 0; i < d.recordCount(); ++i)
        if (d.field(i, campo).asString() == valor)
            return true;
    return false;
}

} // namespace

T_frmRecLanca::T_frmRecLanca(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(glb_titulo);
    auto* titulo = rotuloTitulo(QStringLiteral("Lançamento de Receitas "), this);
    txtValor = valorNomeado(this, "txtValor");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    txtHistorico = campoNomeado(this, "txtHistorico", 70);
    ui::campoMaiusculo(txtHistorico);
    DataFiscal = new QDateEdit(this);
    DataFiscal->setObjectName(QStringLiteral("DataFiscal"));
    DataFiscal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* grupoBanco = new QGroupBox(QStringLiteral("Conta bancária para Débito:"), this);
    cboContaBanco = new QComboBox(grupoBanco);
    cboContaBanco->setObjectName(QStringLiteral("cboContaBanco"));
    // This combo accepts typed text, unlike the two account combos, so cboContaBancoExit has to
    // check it against bancos_.
    cboContaBanco->setEditable(true);
    cboContaBanco->setInsertPolicy(QComboBox::NoInsert);
    cboContaBanco->lineEdit()->setMaxLength(20);
    cboContaBanco->setMinimumWidth(220);
    txtCheque = campoNomeado(grupoBanco, "txtCheque", 10);
    // Digits are the sole input accepted; the pattern also matches an empty text, so the number
    // may be left out.
    txtCheque->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtCheque));
    auto* gb = new QGridLayout(grupoBanco);
    gb->addWidget(cboContaBanco, 0, 0);
    gb->addWidget(new QLabel(QStringLiteral("Cheque Nr.:"), grupoBanco), 0, 1);
    gb->addWidget(txtCheque, 0, 2);

    btConfirma = new QPushButton(QStringLiteral("&Confirmar Lançamento"), this);
    btVerLanca = new QPushButton(QStringLiteral("&Ver Lançamentos"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Fechar"), this);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Valor:"), this), 0, 0);
    g->addWidget(txtValor, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Conta: "), this), 1, 0);
    g->addWidget(ComboBox1, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Sub-Conta:"), this), 2, 0);
    g->addWidget(ComboBox2, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Histórico:"), this), 3, 0);
    g->addWidget(txtHistorico, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data fiscal :"), this), 4, 0);
    g->addWidget(DataFiscal, 4, 1);
    g->addWidget(grupoBanco, 5, 0, 1, 4);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(btConfirma);
    baixo->addWidget(btVerLanca);
    baixo->addWidget(BitBtn2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addLayout(g);
    v->addLayout(baixo);
    resize(620, 360);

    connect(btConfirma, &QPushButton::clicked, this, &T_frmRecLanca::btConfirmaClick);
    connect(btVerLanca, &QPushButton::clicked, this, &T_frmRecLanca::btVerLancaClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    // The sub-account belongs to the account chosen before, so it is dropped as soon as the
    // operator picks from the list.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox2->clear(); });
    for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox2),
                       static_cast<QWidget*>(cboContaBanco)})
        w->installEventFilter(this);
}

void T_frmRecLanca::primeiraExibicao()
{
    FormShow();
}

// Sets the fiscal date to glb_data, and an operator without the right to change it posts with that
// date. Confirming needs both an open cash register and the posting right.
void T_frmRecLanca::FormShow()
{
    setWindowTitle(glb_titulo);
    DataFiscal->setDate(glb_data);
    // False is the answer that holds if the lookup fails, so an error leaves the button and the
    // date disabled.
    bool lancar = false, mesFiscal = false;
    ui::comErroMostrado([&] {
        lancar = acesso::temDireito(QStringLiteral("receitaslancar"));
        mesFiscal = acesso::temDireito(QStringLiteral("modificarmesfiscal"));
    });
    btConfirma->setEnabled(glb_caixaAberto != 0 && lancar);
    DataFiscal->setEnabled(mesFiscal);
    carregarContas();
    txtValor->setFocus();
    txtValor->selectAll();
}

// Loads the accounts of the current branch into ComboBox1. The bank accounts are read here too, so
// cboContaBancoExit has a list to check against before that combo is first entered. If the first
// query fails, the second is not run.
void T_frmRecLanca::carregarContas()
{
    ui::comErroMostrado([&] {
        contas_ = contasReceitaDaFilial(conexaoLanca(), glb_filial);
        bancos_ = contasBancarias(conexaoLanca());
    });
    ComboBox1->clear();
    for (int i = 0; i < contas_.recordCount(); ++i)
        ComboBox1->addItem(contas_.field(i, QStringLiteral("conta")).asString() + QLatin1Char(' ') +
                           contas_.field(i, QStringLiteral("descricao")).asString());
    // The first item added becomes current by itself; resetting the index forces a deliberate
    // choice of account.
    ComboBox1->setCurrentIndex(-1);
}

// Lists the sub-accounts of the account in ComboBox1, whose code codigoItemReceita takes from the
// item text. The earlier choice is found again by its full text, and if it is not among the new
// items nothing is selected.
void T_frmRecLanca::ComboBox2Enter()
{
    const QString atual = ComboBox2->currentText();
    ui::comErroMostrado([&] {
        subcontas_ = listarSubcontasReceita(conexaoLanca(), codigoItemReceita(ComboBox1->currentText()), glb_filial);
    });
    ComboBox2->clear();
    for (int i = 0; i < subcontas_.recordCount(); ++i)
        ComboBox2->addItem(subcontas_.field(i, QStringLiteral("idsubconta")).asString() + QLatin1Char(' ') +
                           subcontas_.field(i, QStringLiteral("descricao")).asString());
    ComboBox2->setCurrentIndex(ComboBox2->findText(atual));
}

void T_frmRecLanca::cboContaBancoEnter()
{
    const QString atual = cboContaBanco->currentText();
    ui::comErroMostrado([&] { bancos_ = contasBancarias(conexaoLanca()); });
    cboContaBanco->clear();
    cboContaBanco->addItems(bancos_);
    // Filling the list selects its first account, so the index is reset before the typed text
    // returns; otherwise a bank account nobody chose would go into the posting.
    cboContaBanco->setCurrentIndex(-1);
    cboContaBanco->setEditText(atual);
}

// Returns false after showing the message and taking the focus back, which btConfirmaClick uses to
// stop. An empty combo passes, because that case is handled there. Items read "code description",
// so nomeItemReceita extracts the part to compare with descricao.
bool T_frmRecLanca::ComboBox1Exit()
{
    const QString t = ComboBox1->currentText();
    if (t.isEmpty())
        return true;
    if (!temItem(contas_, QStringLiteral("descricao"), nomeItemReceita(t))) {
        T_frmMensagens::Mensagem(QStringLiteral("Conta não encontrada !"), QLatin1Char('C'), {mbOk});
        ComboBox1->setFocus();
        return false;
    }
    return true;
}

// Checks against subcontas_, the rows loaded by the last ComboBox2Enter, and otherwise works like
// ComboBox1Exit.
bool T_frmRecLanca::ComboBox2Exit()
{
    const QString t = ComboBox2->currentText();
    if (t.isEmpty())
        return true;
    if (!temItem(subcontas_, QStringLiteral("descricao"), nomeItemReceita(t))) {
        T_frmMensagens::Mensagem(QStringLiteral("Sub-Conta não encontrada !"), QLatin1Char('C'), {mbOk});
        ComboBox2->setFocus();
        return false;
    }
    return true;
}

// An empty text is valid: the posting then carries no bank account. The text is trimmed here just
// as btConfirmaClick trims it, so the value checked is the value stored.
bool T_frmRecLanca::cboContaBancoExit()
{
    const QString t = cboContaBanco->currentText().trimmed();
    if (t.isEmpty() || bancos_.contains(t))
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Conta não localizada !"), QLatin1Char('E'), {mbOk});
    cboContaBanco->setFocus();
    return false;
}

// Checks run from amount to accounts to bank, and the question comes last, so the operator
// confirms entries that have passed.
void T_frmRecLanca::btConfirmaClick()
{
    const Currency valor = ui::valorDoCampo(txtValor);
    if (valor.isZero()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite um valor para receita!"), QLatin1Char('C'), {mbOk});
        txtValor->setFocus();
        return;
    }
    if (ComboBox1->currentText().isEmpty() || ComboBox2->currentText().isEmpty()) {
        ComboBox1->setFocus();
        return;
    }
    // The checks are repeated because focus can reach the button without them having stopped the
    // operator. The first one that fails ends the chain, so a single message appears.
    if (!ComboBox1Exit() || !ComboBox2Exit() || !cboContaBancoExit())
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma lançamento ? "), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    LancamentoReceita l;
    l.ip = glb_ip;
    l.grupo = glb_grupo;
    l.filial = glb_filial;
    l.operador = glb_operador;
    l.dataFiscal = DataFiscal->date();
    l.valor = valor;
    l.contaItem = ComboBox1->currentText();
    l.subcontaItem = ComboBox2->currentText();
    l.historico = txtHistorico->text();
    l.contaBancaria = cboContaBanco->currentText().trimmed();
    l.cheque = txtCheque->text();
    // DbError alone is caught here; the fields keep their content so that the operator can try
    // again.
    try {
        lancarReceita(conexaoLanca(), l);
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Não foi possível efetuar a sangria ! ") + db::textoAoOperador(e),
                                 QLatin1Char('E'), {mbOk});
        return;
    }
    // The receipt must be printed before the lines below, since imprimirRecibo reads the amount
    // and history from the widgets.
    if (T_frmMensagens::Mensagem(QStringLiteral("Deseja imprimir o lançamento ? "), QLatin1Char('Q'), {mbSim, mbNao}))
        imprimirRecibo();
    // Accounts, bank account, cheque number and fiscal date stay filled for the next posting;
    // amount and history are reset.
    txtValor->setText(QStringLiteral("0.00"));
    txtHistorico->clear();
    txtValor->setFocus();
    txtValor->selectAll();
}

// Prints the posting still on screen, either straight to the device or through the preview,
// depending on the station's parameters.
void T_frmRecLanca::imprimirRecibo()
{
    ReciboReceita r;
    // The header is fetched first because the assignment replaces the whole record. A failed query
    // is shown, and the receipt continues without the header data.
    ui::comErroMostrado([&] { r = cabecalhoRecibo(conexaoLanca(), glb_filial); });
    r.agora = relogio::agora();
    r.conta = ComboBox1->currentText();
    r.subconta = ComboBox2->currentText();
    r.valor = ui::valorDoCampo(txtValor);
    r.historico = txtHistorico->text();
    r.operador = glb_operador;
    const Parametros p = parametrosAtuais();
    const bool gerenciador = report::usaGerenciador(p.ecf.texto(QStringLiteral("usargerenciador")));
    // The print manager wins over direct printing. With both switched on, direto is false and the
    // preview opens; with impdiretolpt1 alone the receipt goes straight out; with neither, the
    // preview opens without the manager.
    const bool direto = p.ecf.sim(QStringLiteral("impdiretolpt1")) && !gerenciador;
    report::TextReport rel(80, 66);
    payables_telas::imprimirReciboReceita(rel, r, direto, false);
    report::PrintOptions o;
    o.usePrintManager = gerenciador;
    o.device = dispositivoImpressora;
    if (!direto) {
        report::PreviewWindow::preview(rel.document(), o, QStringLiteral("Prévia de Impressão"), this);
        return;
    }
    const report::PrintResult res = report::printDocument(rel.document(), o);
    if (!res.ok)
        T_frmMensagens::Mensagem(res.error, QLatin1Char('E'), {mbOk});
}

void T_frmRecLanca::btVerLancaClick()
{
    T_frmRecCons f(this);
    f.showModal();
}

// Loads lists on entering a combo and checks them on leaving. ComboBox1 has no case for entering,
// because FormShow already filled it. The Exit results are ignored here, as those methods put the
// focus back themselves.
bool T_frmRecLanca::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == ComboBox2)
            ComboBox2Enter();
        else if (watched == cboContaBanco)
            cboContaBancoEnter();
    } else if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event)) {
        // The widget about to hold the focus decides whether to check. Leaving for BitBtn2 skips
        // the checks, so the form can be closed with an entry that would be refused.
        QWidget* destino = focusWidget();
        if (watched == ComboBox1 && destino != txtValor && destino != BitBtn2) {
            // The sub-account is emptied even if the account is unchanged. Moving on to ComboBox2
            // then loads its list with nothing selected, since the FocusOut here comes before the
            // FocusIn there.
            ComboBox2->clear();
            ComboBox1Exit();
        } else if (watched == ComboBox2 && destino != BitBtn2)
            ComboBox2Exit();
        else if (watched == cboContaBanco && destino != BitBtn2)
            cboContaBancoExit();
    }
    return ui::Form::eventFilter(watched, event);
}
