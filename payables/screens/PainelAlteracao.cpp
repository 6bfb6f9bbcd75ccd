/*
 * Shows one bill in an edit panel and hands back what the user left there; nothing is saved here.
 * preencher copies a row into the boxes with just the row's own texts, and eventFilter reads a
 * box's list from the database when the focus enters it. The choices feed one another: group to
 * branch, branch to account, account to sub-account, sector to sub-sector, sub-sector to bank
 * account. despesa_, subsetor_ and subsetores_ keep what the boxes cannot show. dados gathers the
 * texts and despesa_, so preencher has to come first.
 */
#include "payables/screens/PainelAlteracao.h"

#include "core/DataModules.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "payables/Inclusao.h"
#include "payables/PlanoDespesas.h"
#include "payables/Servicos.h"
#include "payables/screens/T_FrmSetorcp.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/Form.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace payables;

namespace payables_telas {

namespace {

Connection& conexaoAlt()
{
    return _dm2().ConnecDM2;
}

// NoInsert keeps a typed text from being added to the list when Enter is pressed; the lists hold
// just what was read from the database or from the row.
QComboBox* caixaAlt(QWidget* pai, bool editavel, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    if (editavel)
        c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The code of an account item "00001 GERAIS": its first five characters.
QString codigoAlt(const QString& item)
{
    return item.left(5).trimmed();
}

// Refills a list, keeping the text the box shows.
void refazerLista(QComboBox* c, const QStringList& itens)
{
    // Read before clear(), which empties the box. The blocker keeps the refill from looking like a
    // change to connected slots.
    const QString atual = c->currentText();
    const QSignalBlocker b(c);
    c->clear();
    c->addItems(itens);
    if (c->isEditable()) {
        // The order matters: an index of -1 empties the edit line, so the text is put back
        // afterwards. A text that is not in the list stays as typed.
        c->setCurrentIndex(c->findText(atual));
        c->setEditText(atual);
    } else {
        // A fixed list can only show one of its items, so a value no longer in it is put back on
        // top: "00001 GERAIS", missing from the new list, becomes item 0 and stays chosen. An
        // empty box stays without a choice.
        int i = c->findText(atual);
        if (i < 0 && !atual.isEmpty()) {
            c->insertItem(0, atual);
            i = 0;
        }
        c->setCurrentIndex(i);
    }
}

const QString notaDespesa = QStringLiteral("Será lançada o  valor \r nas despesas,quando\rfor  dado  baixa neste\r"
                                           "documento.");

} // namespace

PainelAlteracao::PainelAlteracao(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlAltDoc"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* g = new QGridLayout(this);
    lblTitulo = new QLabel(QStringLiteral("Alterando documento"), this);
    QFont fonte = lblTitulo->font();
    fonte.setBold(true);
    lblTitulo->setFont(fonte);
    g->addWidget(lblTitulo, 0, 0, 1, 4);

    cboaltGrupo = caixaAlt(this, true, "cboaltGrupo");
    cboFilialAlt = caixaAlt(this, true, "cboFilialAlt");
    cboEmpresa = caixaAlt(this, true, "cboEmpresa");
    SpeedButton1 = new QPushButton(QStringLiteral("+"), this);
    SpeedButton1->setToolTip(QStringLiteral("Incluir nova empresa"));
    txtDocumento = new QLineEdit(this);
    txtDocumento->setObjectName(QStringLiteral("txtDocumento"));
    txtDocumento->setMaxLength(20);
    txtValor = new QLineEdit(this);
    txtValor->setObjectName(QStringLiteral("txtValor"));
    ui::Form::makeAmountField(txtValor);
    ui::campoNumerico(txtValor, ui::TipoNumero::Decimal);
    txtDataDocumento = new QDateEdit(this);
    txtVencimento = new QDateEdit(this);
    for (QDateEdit* d : {txtDataDocumento, txtVencimento})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtDataDocumento->setObjectName(QStringLiteral("txtDataDocumento"));
    txtVencimento->setObjectName(QStringLiteral("txtVencimento"));
    cboSetorAlt = caixaAlt(this, true, "cboSetorAlt");
    cbosubSetorAlt = caixaAlt(this, true, "cbosubSetorAlt");
    SpeedButton2 = new QPushButton(QStringLiteral("+"), this);
    SpeedButton3 = new QPushButton(QStringLiteral("+"), this);
    for (QPushButton* b : {SpeedButton2, SpeedButton3})
        b->setToolTip(QStringLiteral("Incluir novo setor"));
    cbomaos = caixaAlt(this, false, "cbomaos");
    // preencher selects by position, 0 for "Sim" and 1 for "Não", so this order must not change.
    cbomaos->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    txtHistorico = new QLineEdit(this);
    txtHistorico->setObjectName(QStringLiteral("txtHistorico"));
    txtChequeCad = new QLineEdit(this);
    txtChequeCad->setObjectName(QStringLiteral("txtChequeCad"));
    txtChequeCad->setMaxLength(19);
    ui::campoMaiusculo(txtChequeCad);
    ui::campoMaiusculo(txtDocumento);

    int l = 1;
    // Adds one labelled row and moves l on. A field takes columns 1 to 3, or only 1 and 2 when a
    // button needs column 3. The groups and buttons below continue from the same l.
    const auto linha = [&](const QString& rotulo, QWidget* campo, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(rotulo, this), l, 0);
        g->addWidget(campo, l, 1, 1, extra ? 2 : 3);
        if (extra)
            g->addWidget(extra, l, 3);
        ++l;
    };
    linha(QStringLiteral("Grupo:"), cboaltGrupo);
    linha(QStringLiteral("Filial :"), cboFilialAlt);
    linha(QStringLiteral("Empresa:"), cboEmpresa, SpeedButton1);
    linha(QStringLiteral("Doc.:"), txtDocumento);
    linha(QStringLiteral("Valor :"), txtValor);
    linha(QStringLiteral("Data Doc.:"), txtDataDocumento);
    linha(QStringLiteral("Vencimento:"), txtVencimento);
    linha(QStringLiteral("Setor :"), cboSetorAlt, SpeedButton2);
    linha(QStringLiteral("Sub-Setor :"), cbosubSetorAlt, SpeedButton3);
    linha(QStringLiteral("Doc. Em mãos:"), cbomaos);
    linha(QStringLiteral("Histórico :"), txtHistorico);
    linha(QStringLiteral("N° Cheque"), txtChequeCad);

    gbDespesa = new QGroupBox(QStringLiteral("Despesas / Controle"), this);
    auto* gd = new QGridLayout(gbDespesa);
    cboconta = caixaAlt(gbDespesa, false, "cboconta");
    cbosubconta = caixaAlt(gbDespesa, false, "cbosubconta");
    lbldespesa = new QLabel(notaDespesa, gbDespesa);
    Spconf = new QPushButton(QStringLiteral("Configurações"), this);
    // Stays off until habilitarDespesa decides on it.
    Spconf->setEnabled(false);
    gd->addWidget(new QLabel(QStringLiteral("Conta: "), gbDespesa), 0, 0);
    gd->addWidget(cboconta, 0, 1);
    gd->addWidget(new QLabel(QStringLiteral("Sub-Conta:"), gbDespesa), 1, 0);
    gd->addWidget(cbosubconta, 1, 1);
    gd->addWidget(lbldespesa, 2, 0, 1, 2);
    gbBanco = new QGroupBox(QStringLiteral("Conta bancária para débito:"), this);
    auto* gb = new QVBoxLayout(gbBanco);
    cboContaBanco = caixaAlt(gbBanco, false, "cboContaBanco");
    lblconta = new QLabel(QStringLiteral("Será debitada a conta \r\nquando  for baixado  o\r\ndocumento."), gbBanco);
    gb->addWidget(cboContaBanco);
    gb->addWidget(lblconta);
    g->addWidget(gbDespesa, l, 0, 1, 2);
    g->addWidget(gbBanco, l, 2, 1, 2);
    ++l;
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btconfAlt = new QPushButton(QStringLiteral("&Alterar"), this);
    btconfAlt->setObjectName(QStringLiteral("btconfAlt"));
    g->addWidget(Spconf, l, 0);
    g->addWidget(btconfAlt, l, 2);
    g->addWidget(btFechar, l, 3);

    // The keyboard path through the panel, from the group to the closing button. The "+" buttons
    // and Spconf are not part of this chain; a new field has to be added here as well as to the
    // layout.
    const QList<QWidget*> ordem{cboaltGrupo,      cboFilialAlt,  cboEmpresa,  txtDocumento,   txtValor,
                                txtDataDocumento, txtVencimento, cboSetorAlt, cbosubSetorAlt, cbomaos,
                                txtHistorico,     txtChequeCad,  cboconta,    cbosubconta,    cboContaBanco,
                                btconfAlt,        btFechar};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));
    // eventFilter loads the lists, checks the texts on leaving and blocks typing, so a box missing
    // from this set gets none of that. cbomaos needs only the typing rule, as its two items are
    // fixed.
    for (QWidget* w :
         {static_cast<QWidget*>(cboaltGrupo), static_cast<QWidget*>(cboFilialAlt), static_cast<QWidget*>(cboEmpresa),
          static_cast<QWidget*>(cboSetorAlt), static_cast<QWidget*>(cbosubSetorAlt), static_cast<QWidget*>(cbomaos),
          static_cast<QWidget*>(cboconta), static_cast<QWidget*>(cbosubconta), static_cast<QWidget*>(cboContaBanco)})
        w->installEventFilter(this);

    // activated fires when the user picks an item, not when code fills the box. That is why
    // preencher sets despesa_ and the sub-sector itself instead of counting on these slots.
    connect(cboFilialAlt, &QComboBox::activated, this, &PainelAlteracao::cboFilialAltSelect);
    connect(cbosubconta, &QComboBox::activated, this, &PainelAlteracao::cbosubcontaSelect);
    connect(cbosubSetorAlt, &QComboBox::activated, this, &PainelAlteracao::cbosubSetorAltSelect);
    connect(SpeedButton1, &QPushButton::clicked, this, &PainelAlteracao::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &PainelAlteracao::SpeedButton2Click);
    // Both "+" buttons open the same register, which is why they share one slot.
    connect(SpeedButton3, &QPushButton::clicked, this, &PainelAlteracao::SpeedButton2Click);
    connect(Spconf, &QPushButton::clicked, this, &PainelAlteracao::SpconfClick);
    // The supplier register is reached through its subsystem once it is installed.
    SpeedButton1->setEnabled(bool(payables::servicos().escolherFornecedor));
    // The height comes from sizeHint(), so this waits until the layout is complete. The panel
    // stays hidden until it is shown from outside.
    setGeometry(96, 100, 526, sizeHint().height());
    hide();
}

// Takes the code from the first five characters, so it works for a bare code as preencher sets it
// and for a list item that begins with the code.
QString PainelAlteracao::filial() const
{
    return cboFilialAlt->currentText().left(5).trimmed();
}

// Switches the expense group and the settings button in opposite directions: when an expense
// account is required the group is open and the button off. When it is not, the group is locked,
// the note points to the settings, and the button works only if the settings service is installed.
void PainelAlteracao::habilitarDespesa(bool exige)
{
    exigeDespesa = exige;
    gbDespesa->setEnabled(exige);
    Spconf->setEnabled(!exige && bool(payables::servicos().configurarContasPagar));
    lbldespesa->setText(exige ? notaDespesa : QStringLiteral("Para habilitar esta opção \r vá em configurações !"));
}

void PainelAlteracao::preencher(const DataSet& l, int i)
{
    const auto campo = [&](const char* nome) { return l.field(i, QString::fromLatin1(nome)).asString(); };
    // Puts one text in a box without firing its signals. An editable box just shows it; a fixed
    // one needs it as an item, and a blank text leaves that box empty and without a choice.
    const auto texto = [](QComboBox* c, const QString& t) {
        const QSignalBlocker b(c);
        c->clear();
        if (c->isEditable()) {
            c->setEditText(t);
        } else if (!t.trimmed().isEmpty()) {
            c->addItem(t);
            c->setCurrentIndex(0);
        }
    };
    lblTitulo->setText(QStringLiteral("Alterando documento ") + campo("documento"));
    // The " - " gives the text the shape cboFilialAltEnter expects: it cuts at the first "-", so
    // "3 - " yields group 3.
    texto(cboaltGrupo, campo("grupo") + QStringLiteral(" - "));
    texto(cboFilialAlt, campo("CodigoFilial"));
    texto(cboEmpresa, campo("empresa"));
    txtDocumento->setText(campo("documento"));
    txtValor->setText(l.field(i, QStringLiteral("valor")).asCurrency().toString(2));
    txtDataDocumento->setDate(l.field(i, QStringLiteral("datadocumento")).asDate());
    txtVencimento->setDate(l.field(i, QStringLiteral("vencimento")).asDate());
    // Same "code - description" shape as the items built in cboSetorAltEnter, so refazerLista can
    // find the text when the list is loaded.
    texto(cboSetorAlt, campo("codigoset") + QStringLiteral(" - ") + campo("setor"));
    texto(cbosubSetorAlt, campo("codigosubset") + QStringLiteral(" - ") + campo("subsetor"));
    txtHistorico->setText(campo("historico"));
    // "0" stands for no cheque and shows as an empty box.
    const QString cheque = campo("cheque");
    txtChequeCad->setText(cheque == QLatin1String("0") ? QString() : cheque);
    // Without a code the box stays empty. Otherwise the text has the form of a list item, "00001
    // GERAIS", from which codigoAlt can take the code again.
    texto(cboconta, campo("conta").isEmpty() ? QString() : campo("conta") + QLatin1Char(' ') + campo("descricao"));
    texto(cbosubconta,
          campo("subconta").isEmpty() ? QString() : campo("subconta") + QLatin1Char(' ') + campo("descricaosubconta"));
    texto(cboContaBanco, campo("contabancaria"));
    // A sub-sector chosen for an earlier bill may have locked this box in cbosubSetorAltSelect.
    cboContaBanco->setEnabled(true);
    // Only an exact "S" counts as in hand; an empty field shows "Não".
    cbomaos->setCurrentIndex(campo("recebida") == QLatin1String("S") ? 0 : 1);
    // The row's own expense mark and sub-sector stand until others are chosen.
    despesa_ = campo("despesa");
    // Emptied before the reading, so that a failed query leaves no sub-sector data of the bill
    // shown before.
    subsetor_.reset();
    subsetores_ = DataSet();
    ui::comErroMostrado([&] {
        subsetores_ = listarSubsetores(conexaoAlt(), campo("codigoset"));
        subsetor_ = subsetor(conexaoAlt(), campo("codigoset"), campo("codigosubset"));
    });
}

// Takes the boxes as they stand, without checking them: recebida is "Sim" or "Não", not the "S" of
// the table, and setor or conta carry the whole item text. Checks belong before the call.
DadosAlteracao PainelAlteracao::dados() const
{
    DadosAlteracao d;
    d.grupo = cboaltGrupo->currentText();
    d.filial = cboFilialAlt->currentText();
    d.empresa = cboEmpresa->currentText();
    d.documento = txtDocumento->text();
    d.historico = txtHistorico->text();
    d.valor = ui::valorDoCampo(txtValor);
    d.dataDocumento = txtDataDocumento->date();
    d.vencimento = txtVencimento->date();
    d.setor = cboSetorAlt->currentText();
    d.subsetor = cbosubSetorAlt->currentText();
    d.recebida = cbomaos->currentText();
    d.conta = cboconta->currentText();
    d.subconta = cbosubconta->currentText();
    // Not from a box: this is the mark of the loaded row, or of the sub-account chosen last.
    d.despesa = despesa_;
    d.cheque = txtChequeCad->text();
    d.contaBancaria = cboContaBanco->currentText();
    return d;
}

void PainelAlteracao::cboaltGrupoEnter()
{
    ui::comErroMostrado([&] { refazerLista(cboaltGrupo, itensGrupos(conexaoAlt())); });
}

// Takes the group code from before the first "-", so "3 - LOJAS" asks for the branches of group 3.
// With an empty group "-" is passed in place of a code.
void PainelAlteracao::cboFilialAltEnter()
{
    const QString grupo = cboaltGrupo->currentText().section(QLatin1Char('-'), 0, 0).trimmed();
    ui::comErroMostrado([&] {
        refazerLista(cboFilialAlt, itensFiliais(conexaoAlt(), grupo.isEmpty() ? QStringLiteral("-") : grupo, {}));
    });
}

void PainelAlteracao::cboEmpresaEnter()
{
    ui::comErroMostrado([&] { refazerLista(cboEmpresa, empresasFornecedores(conexaoAlt())); });
}

void PainelAlteracao::cboSetorAltEnter()
{
    ui::comErroMostrado([&] {
        QStringList itens;
        const DataSet s = listarSetores(conexaoAlt());
        for (int i = 0; i < s.recordCount(); ++i)
            itens << s.field(i, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                         s.field(i, QStringLiteral("descricao")).asString();
        refazerLista(cboSetorAlt, itens);
    });
}

void PainelAlteracao::cbosubSetorAltEnter()
{
    ui::comErroMostrado([&] {
        // Kept in the member and not only in the list: cbosubSetorAltSelect and cbosubSetorAltExit
        // look up the chosen text in these rows, so they must match what the box offers. The query
        // uses the sector shown at this moment.
        subsetores_ = listarSubsetores(conexaoAlt(), QString::number(codigoDoItem(cboSetorAlt->currentText())));
        QStringList itens;
        for (int i = 0; i < subsetores_.recordCount(); ++i)
            itens << subsetores_.field(i, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                         subsetores_.field(i, QStringLiteral("descricao")).asString();
        refazerLista(cbosubSetorAlt, itens);
    });
}

// The accounts are those of the branch shown, so the branch has to be chosen first.
void PainelAlteracao::cbocontaEnter()
{
    ui::comErroMostrado([&] {
        QStringList itens;
        const DataSet ds = contasDaFilial(conexaoAlt(), filial());
        for (int i = 0; i < ds.recordCount(); ++i)
            itens << ds.field(i, QStringLiteral("conta")).asString() + QLatin1Char(' ') +
                         ds.field(i, QStringLiteral("descricao")).asString();
        refazerLista(cboconta, itens);
    });
}

// Depends on both the branch and the account: from "00001 GERAIS" only 00001 goes into the query.
void PainelAlteracao::cbosubcontaEnter()
{
    ui::comErroMostrado([&] {
        QStringList itens;
        const DataSet ds = listarSubcontas(conexaoAlt(), codigoAlt(cboconta->currentText()), filial());
        for (int i = 0; i < ds.recordCount(); ++i)
            itens << ds.field(i, QStringLiteral("idsubconta")).asString() + QLatin1Char(' ') +
                         ds.field(i, QStringLiteral("descricao")).asString();
        refazerLista(cbosubconta, itens);
    });
}

// Unlike refazerLista this does not keep the text shown: entering the box leaves it with no choice
// until an account is picked.
void PainelAlteracao::cboContaBancoEnter()
{
    ui::comErroMostrado([&] {
        const QSignalBlocker b(cboContaBanco);
        cboContaBanco->clear();
        cboContaBanco->addItems(contasBancarias(conexaoAlt()));
        cboContaBanco->setCurrentIndex(-1);
    });
}

// Both lists are read per branch, so codes left over from the former branch must not stay in the
// boxes.
void PainelAlteracao::cboFilialAltSelect()
{
    cboconta->clear();
    cbosubconta->clear();
}

// The expense mark belongs to the sub-account and is fetched as soon as one is picked, since dados
// only copies despesa_. If the query throws, the former mark stays.
void PainelAlteracao::cbosubcontaSelect()
{
    ui::comErroMostrado([&] {
        despesa_ = despesaDaSubconta(conexaoAlt(), filial(), codigoAlt(cboconta->currentText()),
                                     codigoAlt(cbosubconta->currentText()));
    });
}

// Looks the choice up by description in subsetores_ and takes the first match; without one nothing
// changes. The sub-sector found decides which bank account is shown and whether it can be edited.
void PainelAlteracao::cbosubSetorAltSelect()
{
    const QString descricao = descricaoDoItem(cbosubSetorAlt->currentText());
    for (int i = 0; i < subsetores_.recordCount(); ++i) {
        if (subsetores_.field(i, QStringLiteral("descricao")).asString() != descricao)
            continue;
        subsetor_ = subsetorDe(subsetores_, i);
        {
            const QSignalBlocker b(cboContaBanco);
            cboContaBanco->clear();
            // A sub-sector with its own account imposes it: the box gets that single item and is
            // locked further down. Without one the box is empty and open for a choice.
            if (!subsetor_->contaBancaria.isEmpty()) {
                cboContaBanco->addItem(subsetor_->contaBancaria);
                cboContaBanco->setCurrentIndex(0);
            }
        }
        cboContaBanco->setEnabled(subsetor_->contaBancaria.isEmpty());
        // Only "N" turns the debit off; an empty mark still debits. Without a debit the whole bank
        // group is disabled and the note says why.
        const bool debita = subsetor_->contaDebito != QLatin1String("N");
        gbBanco->setEnabled(debita);
        lblconta->setText(debita ? QStringLiteral("Será debitada a conta\r quando  for baixado  o\rdocumento.")
                                 : QStringLiteral("Sub-setor não é cheque"));
        return;
    }
}

// Accepts an empty box or a description found in subsetores_; otherwise it shows a message, takes
// the focus back and returns false. eventFilter ignores the result, so a caller that must stop has
// to test it.
bool PainelAlteracao::cbosubSetorAltExit()
{
    const QString t = cbosubSetorAlt->currentText().trimmed();
    if (t.isEmpty())
        return true;
    const QString descricao = descricaoDoItem(t);
    for (int i = 0; i < subsetores_.recordCount(); ++i)
        if (subsetores_.field(i, QStringLiteral("descricao")).asString() == descricao)
            return true;
    T_frmMensagens::Mensagem(QStringLiteral("Sub-setor não encontrado !"), QLatin1Char('I'), {mbOk});
    cbosubSetorAlt->setFocus();
    return false;
}

bool PainelAlteracao::cboContaBancoExit()
{
    const QString t = cboContaBanco->currentText().trimmed();
    if (t.isEmpty())
        return true;
    // Starts as true so that a failed query, whose error has already been shown, does not also
    // reject the account as unknown.
    bool existe = true;
    ui::comErroMostrado([&] { existe = contasBancarias(conexaoAlt()).contains(t); });
    if (existe)
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Conta não encontrada !"), QLatin1Char('I'), {mbOk});
    cboContaBanco->setFocus();
    return false;
}

// Two refusals come before the register opens: if the right cannot be read, the error shown is
// enough and the slot ends; if it is read and denied, a message says so.
void PainelAlteracao::SpeedButton1Click()
{
    bool pode = false;
    if (!ui::comErroMostrado([&] { pode = acesso::temDireito(QStringLiteral("estforn")); }))
        return;
    if (!pode) {
        T_frmMensagens::Mensagem(QStringLiteral("Acesso negado! Operdor não tem acesso a fornecedores "),
                                 QLatin1Char('I'), {mbOk});
        return;
    }
    if (payables::servicos().escolherFornecedor)
        payables::servicos().escolherFornecedor(this, QString());
    // Reads the companies again so that a new one appears in the list; the text in the box is
    // kept.
    cboEmpresaEnter();
}

void PainelAlteracao::SpeedButton2Click()
{
    {
        // The inner block destroys the form before the sectors are read again. The sub-sector list
        // needs no refresh here, as entering its box reads it anew.
        T_FrmSetorcp f(this);
        f.showModal();
    }
    cboSetorAltEnter();
}

void PainelAlteracao::SpconfClick()
{
    if (!payables::servicos().configurarContasPagar)
        return;
    payables::servicos().configurarContasPagar(this);
    // Read after the settings call returns, so that a change made there counts. Only switching on
    // is handled: the button works only while the expense group is locked.
    if (parametrosAtuais().cf.sim(QStringLiteral("despesacontasapagar")))
        habilitarDespesa(true);
}

bool PainelAlteracao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Entering the box, not coming back to it from its own list or another window.
        if (ui::Form::focoEntreCampos(event)) {
            // The lists are read on entry and not when the panel is filled, so they follow the
            // choices made in the other boxes in the meantime.
            if (watched == cboaltGrupo)
                cboaltGrupoEnter();
            else if (watched == cboFilialAlt)
                cboFilialAltEnter();
            else if (watched == cboEmpresa)
                cboEmpresaEnter();
            else if (watched == cboSetorAlt)
                cboSetorAltEnter();
            else if (watched == cbosubSetorAlt)
                cbosubSetorAltEnter();
            else if (watched == cboconta)
                cbocontaEnter();
            else if (watched == cbosubconta)
                cbosubcontaEnter();
            else if (watched == cboContaBanco)
                cboContaBancoEnter();
        }
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        // Leaving for "&Fechar" checks nothing.
        if (ui::Form::focoEntreCampos(event) && QApplication::focusWidget() != btFechar) {
            // These checks run only while the panel is visible, so hiding it does not bring up a
            // message for a box that loses the focus.
            if (watched == cbosubSetorAlt)
                cbosubSetorAltExit();
            else if (watched == cboContaBanco)
                cboContaBancoExit();
        }
    } else if (event->type() == QEvent::KeyPress &&
               (watched == cbomaos || watched == cboconta || watched == cbosubconta || watched == cboContaBanco)) {
        // Only a chosen item: typing is refused, Enter and the arrows pass.
        auto* k = static_cast<QKeyEvent*>(event);
        // The test is on the character the key produces: a letter or a space is printable and is
        // swallowed by returning true, while Tab and Backspace give control characters and go on
        // to the box.
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (!enter && !k->text().isEmpty() && k->text().at(0).isPrint())
            return true;
    }
    // Focus events reach this point after the work above, so the box still handles them itself.
    return QFrame::eventFilter(watched, event);
}

} // namespace payables_telas
