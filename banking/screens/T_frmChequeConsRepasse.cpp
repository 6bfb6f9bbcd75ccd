// The cheque register's panel "Repasse do cheque :": this workstation's marked cheques passed on to a
// third party in one transaction (banking/Repasses.h), with the discount of cheques paid out before
// their due date posted as an expense of the chosen account.

#include "banking/Repasses.h"
#include "banking/screens/GradeRecebiveis.h"
#include "banking/screens/T_frmChequeCons.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/db/TextoDoErro.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using banking::aviso;
namespace repasses = banking::repasses;

// Builds the pass-on panel and hands the marked cheques to a third party. Repassar1Click shows the
// current cheque as a reference and, when the marked cheques carry a discount, opens the choice of
// expense account and sub-account. btConfRepasseClick cuts the codes out of the chosen texts, has
// the expense checked, and passes everything to repasses::repassar. A refusal or a database error
// leaves the panel open with its fields, while a success closes it, lists again and zeroes the
// marked total.
void T_frmChequeCons::prepararRepasse(QBoxLayout* paineis)
{
    pnlRepasse = new QGroupBox(this);
    pnlRepasse->setObjectName(QStringLiteral("pnlRepasse"));
    auto* f = new QFormLayout(pnlRepasse);
    lblCheque = new QLabel(pnlRepasse);
    lblCheque->setObjectName(QStringLiteral("lblCheque"));
    f->addRow(QStringLiteral("Repasse do cheque :"), lblCheque);
    auto* dados = new QGridLayout;
    // The order is shared with Repassar1Click, which fills lblRepasse by index: four texts, then
    // the due date and the amount.
    const char* rotulos[] = {"Cliente:", "Nome do Cheque:", "Banco:", "Agência:", "Vencimento:", "Valor :"};
    for (int i = 0; i < 6; ++i) {
        lblRepasse[i] = new QLabel(pnlRepasse);
        dados->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), pnlRepasse), i / 2, (i % 2) * 2);
        dados->addWidget(lblRepasse[i], i / 2, (i % 2) * 2 + 1);
    }
    f->addRow(dados);
    dtRepasse = campoNomeado(pnlRepasse, "dtRepasse", 10);
    dtRepasse->setReadOnly(true);
    f->addRow(QStringLiteral("Data repasse:"), dtRepasse);
    txtDestinatario = campoNomeado(pnlRepasse, "txtDestinatario", 50);
    ui::campoMaiusculo(txtDestinatario);
    f->addRow(QStringLiteral("Destinatário:"), txtDestinatario);
    grpdespesa = new QGroupBox(QStringLiteral("Conta Despesa para lançar valor de Desconto dos Cheques"), pnlRepasse);
    grpdespesa->setObjectName(QStringLiteral("grpdespesa"));
    auto* fd = new QFormLayout(grpdespesa);
    cboconta = new QComboBox(grpdespesa);
    cboconta->setObjectName(QStringLiteral("cboconta"));
    cbosubconta = new QComboBox(grpdespesa);
    cbosubconta->setObjectName(QStringLiteral("cbosubconta"));
    fd->addRow(QStringLiteral("Conta: "), cboconta);
    fd->addRow(QStringLiteral("Sub-Conta:"), cbosubconta);
    // Shown by Repassar1Click only when there is a discount to post.
    grpdespesa->setVisible(false);
    f->addRow(grpdespesa);
    auto* botoes = new QHBoxLayout;
    btConfRepasse = botaoNomeado(pnlRepasse, "btConfRepasse", QStringLiteral("Confirmar"));
    btCancelarRep = botaoNomeado(pnlRepasse, "btCancelarRep", QStringLiteral("Cancelar"));
    // Must start disabled: the handler below runs on a change of text, not for the field's first,
    // empty state.
    btConfRepasse->setEnabled(false);
    botoes->addWidget(btConfRepasse);
    botoes->addWidget(btCancelarRep);
    f->addRow(botoes);
    pnlRepasse->setVisible(false);
    paineis->insertWidget(paineis->count() - 1, pnlRepasse);

    // "Confirmar" only while a recipient is typed.
    connect(txtDestinatario, &QLineEdit::textChanged, this,
            [this](const QString& t) { btConfRepasse->setEnabled(!t.trimmed().isEmpty()); });
    // activated fires on the operator's choice and not on changes made by code, so
    // preencherContasRepasse has to refresh the sub-accounts itself.
    connect(cboconta, &QComboBox::activated, this, [this] { preencherSubcontasRepasse(); });
    connect(btConfRepasse, &QPushButton::clicked, this, [this] { btConfRepasseClick(); });
    connect(btCancelarRep, &QPushButton::clicked, this, &T_frmChequeCons::btCancelarRepClick);
    // Only the first entry is connected here; the second, the batch list, belongs to
    // prepararDeposito.
    const QList<QAction*> rep = rxrepassar->menu()->actions();
    connect(rep[0], &QAction::triggered, this, &T_frmChequeCons::Repassar1Click);
}

// Gathers the refusal, the discount and the cheque before touching the panel, so an early return
// leaves the window as it was.
void T_frmChequeCons::Repassar1Click()
{
    Connection& c = _dm6().ConnecDm6;
    const int linha = linhaAtual();
    const qint64 id = linha >= 0 ? lista().field(linha, QStringLiteral("id")).asInteger() : 0;
    QString recusa;
    Currency desconto;
    DataSet atual;
    bool lido = true;
    try {
        recusa = repasses::verificarAbertura(c, glb_ip, lista().isEmpty(), id);
        if (recusa.isEmpty()) {
            // The discount is that of this workstation's marked cheques, not of the one cheque
            // read next, which is for display: the Repasse posted later carries no cheque id.
            desconto = repasses::descontoMarcado(c, glb_ip);
            atual = c.select(QStringLiteral("select cheque, cliente, nomecheque, banco, agencia, vencimento, valor from"
                                            " cheques where id = :id"),
                             {{QStringLiteral("id"), id}});
        }
    } catch (const DbError&) {
        lido = false;
    }
    // Tested before the empty atual, because a refused opening never reads the cheque and would
    // otherwise show the wrong message.
    if (lido && !recusa.isEmpty()) {
        aviso(recusa, u'C');
        return;
    }
    // A failure while reading the cheque, or the cheque gone meanwhile.
    if (!lido || atual.isEmpty()) {
        aviso(QStringLiteral("Nenhum cheque selecionado! "), u'E');
        return;
    }
    habilitarBarra(false);
    lblCheque->setText(atual.field(QStringLiteral("cheque")).asString());
    const QString campos[] = {QStringLiteral("cliente"), QStringLiteral("nomecheque"), QStringLiteral("banco"),
                              QStringLiteral("agencia")};
    // The four plain texts share the loop; the due date and the amount follow apart because they
    // need their own formats.
    for (int i = 0; i < 4; ++i)
        lblRepasse[i]->setText(atual.field(campos[i]).asString());
    lblRepasse[4]->setText(atual.field(QStringLiteral("vencimento")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
    lblRepasse[5]->setText(atual.field(QStringLiteral("valor")).asCurrency().format(u"#0.00"));
    dtRepasse->setText(glb_data.toString(QStringLiteral("dd/MM/yyyy")));
    // A discount of 3.50 shows the expense group and loads its accounts; 0.00 hides it and spares
    // the query.
    grpdespesa->setVisible(desconto > Currency());
    if (desconto > Currency())
        preencherContasRepasse();
    pnlRepasse->setVisible(true);
    pnlRepasse->raise();
    // After the menu that opened the panel has given the focus back.
    QTimer::singleShot(0, txtDestinatario, [this] {
        txtDestinatario->setFocus();
        txtDestinatario->selectAll();
    });
}

// Each entry is the code, a space and the description. btConfRepasseClick takes it apart by
// position, so this layout and the cuts there must change together.
void T_frmChequeCons::preencherContasRepasse()
{
    cboconta->clear();
    ui::comErroMostrado([&] {
        const DataSet d = _dm6().ConnecDm6.select(
            QStringLiteral("select conta, descricao from despesas where codigofilial = :f order by conta"),
            {{QStringLiteral("f"), cboFilial->currentText().left(5)}});
        for (int i = 0; i < d.recordCount(); ++i)
            cboconta->addItem(d.field(i, QStringLiteral("conta")).asString() + QLatin1Char(' ') +
                              d.field(i, QStringLiteral("descricao")).asString());
    });
    // Qt selects the first entry added to an empty box. Undoing that makes the operator choose, so
    // no expense goes to an account by default.
    cboconta->setCurrentIndex(-1);
    preencherSubcontasRepasse();
}

// Depends on the chosen account: without one the list stays empty and no query is made.
void T_frmChequeCons::preencherSubcontasRepasse()
{
    cbosubconta->clear();
    if (cboconta->currentText().isEmpty())
        return;
    ui::comErroMostrado([&] {
        const DataSet d = _dm6().ConnecDm6.select(
            QStringLiteral("select idsubconta, descricao from despesasub where idconta = :c and codigofilial = :f"
                           " order by idsubconta"),
            {{QStringLiteral("c"), cboconta->currentText().left(5)},
             {QStringLiteral("f"), cboFilial->currentText().left(5)}});
        for (int i = 0; i < d.recordCount(); ++i)
            cbosubconta->addItem(d.field(i, QStringLiteral("idsubconta")).asString() + QLatin1Char(' ') +
                                 d.field(i, QStringLiteral("descricao")).asString());
    });
    // As with the accounts, nothing is chosen in advance.
    cbosubconta->setCurrentIndex(-1);
}

// The recipient's text is kept, and Repassar1Click selects it on the next opening so that typing
// replaces it. A finished pass-on clears it.
void T_frmChequeCons::btCancelarRepClick()
{
    pnlRepasse->setVisible(false);
    habilitarBarra(true);
}

// True means at least one cheque was passed on. The expense is checked before the posting, and the
// posting may still refuse on its own.
bool T_frmChequeCons::btConfRepasseClick()
{
    // Repeats the rule of the button's enabled state for calls that do not come from a click.
    if (txtDestinatario->text().trimmed().isEmpty())
        return false;
    repasses::Repasse r;
    r.destinatario = txtDestinatario->text().trimmed();
    r.contaDespesa = cboconta->currentText().left(5).trimmed();
    r.subcontaDespesa = cbosubconta->currentText().left(5).trimmed();
    // Position 5 is the space, so the description starts at 6: 00012 FRETES gives FRETES, cut at
    // 30 characters. With nothing chosen, code and description are both empty.
    r.descricaoConta = cboconta->currentText().mid(6, 30);
    r.descricaoSubconta = cbosubconta->currentText().mid(6, 30);
    r.filialDespesa = cboFilial->currentText().left(5);
    // Shared by the two refusals below. It puts the focus on the box to correct, the sub-account
    // for NaoDespesa and the account for the others, and returns false so the caller can return
    // its result directly.
    const auto recusar = [this](repasses::Recusa e) {
        aviso(repasses::mensagem(e), u'I');
        (e == repasses::Recusa::NaoDespesa ? cbosubconta : cboconta)->setFocus();
        return false;
    };
    Connection& c = _dm6().ConnecDm6;
    repasses::Recusa recusa = repasses::Recusa::Nenhuma;
    // The discount is read again here, since the marks may have changed after the panel was
    // opened.
    if (!ui::comErroMostrado([&] { recusa = repasses::verificarDespesa(c, r, repasses::descontoMarcado(c, glb_ip)); }))
        return false;
    if (recusa != repasses::Recusa::Nenhuma)
        return recusar(recusa);
    repasses::Resultado res;
    try {
        res = repasses::repassar(c, sessaoAtual(), r);
    } catch (const DbError& e) {
        // Nothing was written: the panel stays open for another try.
        aviso(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(e), u'E');
        return false;
    }
    // repassar reports a refusal of its own in the result, not by an exception, so it is handled
    // like the first check.
    if (res.recusa != repasses::Recusa::Nenhuma)
        return recusar(res.recusa);
    // Nothing was marked: the panel closes, but the recipient stays typed for another try.
    if (res.linhas == 0) {
        btCancelarRepClick();
        aviso(QStringLiteral("Marque ao menos 1 cheque !"), u'C');
        return false;
    }
    aviso(QString::number(res.linhas) + QStringLiteral(" cheques repassados"), u'I');
    aviso(QStringLiteral("Transação concluída com sucesso !"), u'I');
    btCancelarRepClick();
    // Emptying the field also disables the confirm button, through its textChanged handler.
    txtDestinatario->clear();
    ui::comErroMostrado([this] { Exibir(); });
    // Reset by hand in both places, the sum and its field, so that the next action does not start
    // from the total of cheques already passed on.
    TotalMarcados = Currency();
    txtTotalMarcados->setText(QStringLiteral("0.00"));
    return true;
}
