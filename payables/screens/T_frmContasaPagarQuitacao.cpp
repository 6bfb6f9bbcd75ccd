// The payables list's payment, reversal and cancellation: the buttons "Quitar", "&Estornar" and
// "&Cancelar" and the payment panel. The runs themselves are payables::quitarMarcadas and
// payables::estornarMarcadas; this file asks, checks and shows.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "payables/Quitacao.h"
#include "payables/screens/PainelQuitacao.h"
#include "payables/screens/T_frmContasaPagar.h"
#include "platform/db/DbError.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using payables_telas::PainelQuitacao;

namespace {

Connection& conexaoQuitacao()
{
    // Payment, reversal and cancellation all reach the database through this one connection,
    // including the checks that precede them, so a check and its run look at the same session.
    return _dm2().ConnecDM2;
}

// Used only to quote a document number inside operator messages. Quotes within the text are not
// doubled, so the result must not go into SQL.
QString aspas(const QString& t)
{
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace

// Must run before any handler here, because they all rely on pnlQuitacao, which is created in it.
void T_frmContasaPagar::ligarCorrecoes()
{
    pnlQuitacao = new PainelQuitacao(pnlBarra);
    // Position 0 puts the payment panel above whatever the bar already holds. With any other kind
    // of layout the cast gives null and the panel is left unplaced, as a plain child of pnlBarra.
    if (auto* vb = qobject_cast<QVBoxLayout*>(pnlBarra->layout()))
        vb->insertWidget(0, pnlQuitacao);
    for (QPushButton* b : {btCancelar, btQuitar, btEstornar})
        b->setEnabled(true);
    btEstornar->setToolTip(QStringLiteral("estornar doucmento quitado"));
    connect(btQuitar, &QPushButton::clicked, this, &T_frmContasaPagar::btQuitarClick);
    connect(btEstornar, &QPushButton::clicked, this, &T_frmContasaPagar::btEstornarClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_frmContasaPagar::btExcluirClick);
    connect(pnlQuitacao->BitBtn1, &QPushButton::clicked, this, &T_frmContasaPagar::confirmarQuitacao);
    ligarAlteracao();
}

// Prepares and opens the payment panel; nothing is posted until its button BitBtn1 calls
// confirmarQuitacao.
void T_frmContasaPagar::btQuitarClick()
{
    // The button is disabled for an operator without the payables cashier's rights; a click that
    // reaches here anyway (a key, a script) is refused the same way.
    if (!btQuitar->isEnabled())
        return;
    // The release is requested only when the operator lacks the right, since && stops at the first
    // false. Only a missing right plus a refused release ends the click.
    if (!acesso::temDireito(QStringLiteral("outcontpagquitar")) &&
        !acesso::pedirLiberacao(QStringLiteral("outcontpagquitar"), QStringLiteral("Quitar contas a pagar"),
                                acesso::PedidoRemoto{}))
        return;
    PainelQuitacao* p = pnlQuitacao;
    // The interest account is read before the panel is shown, so a failed read leaves the panel
    // closed and not open with stale accounts. The codes are kept in the panel, where
    // confirmarQuitacao picks them up.
    const bool ok = ui::comErroMostrado([&] {
        const payables::ContaJuros j = payables::contaJuros(conexaoQuitacao(), glb_filial);
        p->contaJuros = j.conta;
        p->subcontaJuros = j.subconta;
        p->lblcontaj->setText(j.rotuloConta.isEmpty() ? QStringLiteral("Conta:") : j.rotuloConta);
        p->lblsubcontaj->setText(j.rotuloSubconta.isEmpty() ? QStringLiteral("Subconta:") : j.rotuloSubconta);
    });
    if (!ok)
        return;
    // The bank account is proposed from the current row, not from the marked ones. With no row the
    // field is emptied, so an earlier proposal does not linger.
    const int l = linhaAtual();
    p->cboContaBanco2->setEditText(l < 0 ? QString()
                                         : linhas().field(l, QStringLiteral("contabancaria")).asString().trimmed());
    p->show();
    p->VlrJuros->setFocus();
}

// Collects the panel into a request, runs the checks, asks the operator and then pays. Every
// refusal before the run returns with the panel still open, so the input can be corrected.
void T_frmContasaPagar::confirmarQuitacao()
{
    PainelQuitacao* p = pnlQuitacao;
    if (linhas().recordCount() == 0) {
        aviso(QStringLiteral("Nenhum documento lançado !"));
        return;
    }
    payables::PedidoQuitacao pedido;
    pedido.filialLista = filialDoFiltro();
    pedido.contaBanco = p->cboContaBanco2->currentText().trimmed();
    pedido.cheque = p->txtChequeNumero->text().trimmed();
    // The comparison is case sensitive: a text starting with a capital S posts to the cash
    // register, anything else, blank included, does not.
    pedido.lancarNoCaixa = p->cbolancar->currentText().startsWith(QLatin1Char('S'));
    pedido.juros = ui::valorDoCampo(p->VlrJuros);
    pedido.contaJuros = p->contaJuros;
    pedido.subcontaJuros = p->subcontaJuros;
    pedido.escolheContaDespesa = parametrosAtuais().cf.sim(QStringLiteral("despesacontasapagar"));

    // The checks run from marks to expense accounts to panel, each only if the one before passed,
    // so the operator sees one refusal at a time. The first two share recusaMarcas; the panel
    // check has its own type because it also says which field to correct.
    std::optional<QString> recusaMarcas;
    std::optional<payables::RecusaPainel> recusa;
    if (!ui::comErroMostrado([&] {
            recusaMarcas = payables::conferirMarcas(conexaoQuitacao(), glb_ip, true);
            if (!recusaMarcas)
                recusaMarcas = payables::conferirContasDespesa(conexaoQuitacao(), glb_ip, pedido);
            if (!recusaMarcas)
                recusa = payables::conferirPainel(conexaoQuitacao(), pedido);
        }))
        return;
    if (recusaMarcas) {
        aviso(*recusaMarcas);
        return;
    }
    if (recusa) {
        // A rejected cheque number is cleared before the message, while an unknown bank account
        // keeps its text and gets the focus after the message closes.
        if (recusa->chequeInvalido)
            p->txtChequeNumero->clear();
        aviso(recusa->mensagem);
        if (recusa->contaInexistente)
            p->cboContaBanco2->setFocus();
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Deseja Quitar os documentos selecionados ?"))) {
        aviso(QStringLiteral("Cancelado pelo operador !"));
        return;
    }
    try {
        const payables::ResultadoRun r = payables::quitarMarcadas(conexaoQuitacao(), sessaoAtual(), pedido);
        // A run can fail in two ways: a refusal returned in r, or a DbError. Both leave the panel
        // open with its values; only a completed run clears and hides it.
        if (!r.feito()) {
            aviso(r.recusa);
        } else {
            aviso(QString::number(r.n) + QStringLiteral(" documentos quitados com sucesso!"));
            TotalMarcados = Currency();
            // The interest and the cheque belong to this run: a second run must not post them again.
            p->VlrJuros->clear();
            p->txtChequeNumero->clear();
            p->hide();
        }
    } catch (const DbError& e) {
        aviso(QStringLiteral("Erro ao quitar documento ") + db::textoAoOperador(e));
    }
    // Reached after success, refusal and database error alike, so the list and its totals are
    // refreshed whatever the run did.
    SomarContasaPagar();
}

// Reverses the marked payments. Marks are checked first, and the question whether a manager is
// needed is put to the database only if they pass.
void T_frmContasaPagar::btEstornarClick()
{
    if (linhas().recordCount() == 0) {
        aviso(QStringLiteral("Nenhum documento lançado! "));
        return;
    }
    std::optional<QString> recusa;
    bool gerente = false;
    if (!ui::comErroMostrado([&] {
            recusa = payables::conferirMarcas(conexaoQuitacao(), glb_ip, false);
            if (!recusa)
                gerente = payables::estornoPrecisaGerente(conexaoQuitacao(), sessaoAtual());
        }))
        return;
    if (recusa) {
        aviso(*recusa);
        return;
    }
    if (gerente) {
        aviso(QStringLiteral("Pagamento não foi realizado na data de hoje. Use senha gerencial !"));
        // No temDireito call comes first here, unlike in btQuitarClick: the release is requested
        // whenever gerente is true, and a refusal ends the reversal before the confirmation.
        if (!acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Estorno de contas a pagar"),
                                    acesso::PedidoRemoto{}))
            return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Deseja estornar o documento selecionado ?"))) {
        aviso(QStringLiteral("Cancelado pelo operador !"));
        return;
    }
    try {
        const payables::ResultadoRun r =
            payables::estornarMarcadas(conexaoQuitacao(), sessaoAtual(), filialDoFiltro(), glb_caixaAberto != 0);
        if (r.feito()) {
            aviso(QString::number(r.n) + QStringLiteral(" documento(s) estornado(s) com sucesso! "));
            TotalMarcados = Currency();
        } else {
            aviso(r.recusa);
        }
    } catch (const DbError& e) {
        aviso(QStringLiteral("Impossível efetuar estorno. Tente novamente, ou entre em contacto com o suporte! \r\n") +
              db::textoAoOperador(e));
    }
    SomarContasaPagar();
}

// Cancels the current row only, unlike payment and reversal, which work on the marked documents.
void T_frmContasaPagar::btExcluirClick()
{
    if (linhas().recordCount() == 0) {
        aviso(QStringLiteral("Nenhum documento lançado! "));
        return;
    }
    const int l = linhaAtual();
    // The row must carry the mark X set under this station's glb_ip; a mark from another station
    // does not count. Testing l first keeps field from being called with row -1.
    if (l < 0 || linhas().field(l, QStringLiteral("marcado")).asString() != QLatin1String("X") ||
        linhas().field(l, QStringLiteral("ip")).asString() != glb_ip) {
        aviso(QStringLiteral("Marque o documento antes de cancelar! "));
        return;
    }
    const QString filial = filialDoFiltro();
    // An empty filter is refused as well, so a cancellation needs one definite branch that matches
    // the row's own.
    if (filial.isEmpty() || linhas().field(l, QStringLiteral("CodigoFilial")).asString() != filial) {
        aviso(QStringLiteral("Documento não é da filial selecionada, verifique o filtro! "));
        return;
    }
    // Number and key are copied before the question, so the later steps do not depend on the grid.
    // The number serves the messages; the key identifies the record to cancel.
    const QString documento = linhas().field(l, QStringLiteral("documento")).asString();
    const qint64 codigo = linhas().field(l, QStringLiteral("Codigo")).asInteger();
    if (!T_frmMensagens::Pergunta(QStringLiteral("Deseja Realmente cancelar o documento ") + aspas(documento) +
                                  QStringLiteral(" ?"))) {
        aviso(QStringLiteral("Cancelado pelo operador !"));
        return;
    }
    // Here an empty string means the cancellation went through, whereas the checks above report
    // acceptance with an empty optional.
    QString recusa;
    try {
        recusa = payables::cancelarConta(conexaoQuitacao(), sessaoAtual(), codigo);
    } catch (const DbError& e) {
        aviso(QStringLiteral("Impossível efetuar cancelamento. Tente novamente, ou entre em contacto com o suporte! "
                             "\r\n") +
              db::textoAoOperador(e));
        return;
    }
    if (!recusa.isEmpty()) {
        aviso(recusa);
        return;
    }
    aviso(QStringLiteral("Documento ") + aspas(documento) + QStringLiteral(" cancelado com sucesso"));
    TotalMarcados = Currency();
    SomarContasaPagar();
}
