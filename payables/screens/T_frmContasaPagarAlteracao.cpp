// The payables list's "&Alterar": the alteration panel opened on the current row, its checks and the
// rewrite of the row (payables::gravarAlteracao), which touches an open, not cancelled row only.
#include "core/DataModules.h"
#include "core/Parametros.h"
#include "payables/Alteracao.h"
#include "payables/screens/ModeloContas.h"
#include "payables/screens/PainelAlteracao.h"
#include "payables/screens/T_frmContasaPagar.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using payables_telas::PainelAlteracao;

// Lets the operator correct the current row of the payables list in a panel shown over the window.
// The panel is built and wired here, so this has to run before the other handlers, which use
// pnlAltDoc without testing it. Opening fills the panel from the row and disables the top and
// button frames; confirming validates, saves, rereads the row and then closes through the same
// handler as the close button, which enables the frames again. The row is looked up afresh at
// confirmation, not remembered from the opening.
void T_frmContasaPagar::ligarAlteracao()
{
    pnlAltDoc = new PainelAlteracao(this);
    btAlterar->setEnabled(true);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmContasaPagar::btAlterarClick);
    connect(pnlAltDoc->btconfAlt, &QPushButton::clicked, this, &T_frmContasaPagar::btconfAltClick);
    connect(pnlAltDoc->btFechar, &QPushButton::clicked, this, &T_frmContasaPagar::btFecharClick);
}

void T_frmContasaPagar::btAlterarClick()
{
    const int l = linhaAtual();
    if (linhas().recordCount() == 0 || l < 0) {
        aviso(QStringLiteral("Nenhum documento na tabela!"));
        return;
    }
    const QString documento = linhas().field(l, QStringLiteral("documento")).asString();
    const bool quitado = linhas().field(l, QStringLiteral("quitado")).asString() == QLatin1String("S");
    if (quitado)
        aviso(QStringLiteral("O documento (") + documento + QStringLiteral(") já foi quitado!\r") +
              QStringLiteral("Não é possível alterar um documento já quitado!"));
    // A paid row is shown for reading only.
    pnlAltDoc->btconfAlt->setEnabled(!quitado);
    // Tested after the paid state, so a row that is both paid and cancelled gives both messages
    // and the panel stays closed.
    if (linhas().field(l, QStringLiteral("cancelado")).asString() == QLatin1String("S")) {
        aviso(QStringLiteral("O documento (") + documento + QStringLiteral(") está cancelado!\r") +
              QStringLiteral("Impossível alterar um documento cancelado!"));
        return;
    }
    pnlAltDoc->habilitarDespesa(parametrosAtuais().cf.sim(QStringLiteral("despesacontasapagar")));
    pnlAltDoc->preencher(linhas(), l);
    // Both frames stay disabled until btFecharClick enables them, so every way of closing the
    // panel has to go through it.
    pnlTop->setEnabled(false);
    pnlBarra->setEnabled(false);
    pnlAltDoc->show();
    pnlAltDoc->raise();
    pnlAltDoc->cboaltGrupo->setFocus();
}

void T_frmContasaPagar::btFecharClick()
{
    pnlAltDoc->hide();
    pnlTop->setEnabled(true);
    pnlBarra->setEnabled(true);
    DBGrid1->setFocus();
}

void T_frmContasaPagar::btconfAltClick()
{
    using payables::CampoAlteracao;
    PainelAlteracao* p = pnlAltDoc;
    const int l = linhaAtual();
    if (l < 0)
        return;
    // The panel is read once, so the values that pass validation are exactly the ones written.
    const payables::DadosAlteracao d = p->dados();
    if (const auto recusa = payables::validarAlteracao(d, p->exigeDespesa, p->contaDebito())) {
        aviso(recusa->texto, recusa->tipo);
        // The pointer is used below without a test, so a new CampoAlteracao value needs its own
        // case here.
        QWidget* foco = nullptr;
        switch (recusa->campo) {
        case CampoAlteracao::Grupo:
            foco = p->cboaltGrupo;
            break;
        case CampoAlteracao::Filial:
            foco = p->cboFilialAlt;
            break;
        case CampoAlteracao::Empresa:
            foco = p->cboEmpresa;
            break;
        case CampoAlteracao::Documento:
            foco = p->txtDocumento;
            break;
        case CampoAlteracao::Valor:
            foco = p->txtValor;
            break;
        case CampoAlteracao::Vencimento:
            foco = p->txtVencimento;
            break;
        case CampoAlteracao::Setor:
            foco = p->cboSetorAlt;
            break;
        case CampoAlteracao::ContaBancaria:
            foco = p->cboContaBanco;
            break;
        case CampoAlteracao::Conta:
            foco = p->cboconta;
            break;
        }
        foco->setFocus();
        return;
    }
    const qint64 codigo = linhas().field(l, QStringLiteral("Codigo")).asInteger();
    // Kept before the save because the row is replaced below, and the final message names the
    // document as it was before the change.
    const QString anterior = linhas().field(l, QStringLiteral("documento")).asString();
    std::optional<QString> recusa;
    // A failed save returns with the panel still open and the typed values in place, as does a
    // refusal returned in recusa.
    if (!ui::comErroMostrado([&] { recusa = payables::gravarAlteracao(_dm2().ConnecDM2, codigo, d); }))
        return;
    if (recusa) {
        aviso(*recusa);
        return;
    }
    // The row is read again in its place in the list.
    ui::comErroMostrado([&] {
        const DataSet nova = _dm2().ConnecDM2.select(QStringLiteral("select * from contaspagar where Codigo = :c"),
                                                     {{QStringLiteral("c"), codigo}});
        // Works on a copy, matching columns by name, so the list keeps its order and column set.
        // If the select finds nothing the rows are shown unchanged. An error here is shown but
        // does not stop the closing steps, because the change is already saved.
        DataSet copia = linhas();
        if (!nova.isEmpty())
            for (int c = 0; c < copia.fieldCount(); ++c)
                copia.setValue(l, c, nova.value(0, nova.fieldIndex(copia.fieldInfo(c).name)));
        mostrarLinhas(copia, codigo);
    });
    p->cboContaBanco->setEnabled(true);
    aviso(QStringLiteral("Documento ") + anterior + QStringLiteral(" alterado  com sucesso!"));
    btFecharClick();
    // Cleared only after a save; btFecharClick alone leaves the text as it is.
    p->txtChequeCad->clear();
}
