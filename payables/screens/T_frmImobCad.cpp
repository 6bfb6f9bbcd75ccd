/*
 * Edits one asset in a dialog whose mode is set beforehand: novo or alterar stores the mode and
 * the original record, and FormShow then fills the boxes. Focus events caught by eventFilter drive
 * the rest of the input, loading lists when a box is entered and checking values when it is left.
 * Both save buttons end in gravar, which reads the boxes into an Ativo, has it checked, asks for
 * confirmation and writes it. The dialog is accepted only after a successful write; on a refusal
 * or error it stays open.
 */
#include "payables/screens/T_frmImobCad.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "payables/screens/ImobilizadoCampos.h"
#include "payables/screens/T_frmimobgrp.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

Connection& conexaoImobCad()
{
    return _dm10().ConnecDm10;
}

// The mask keeps its slashes even when no digit is typed, so text() of an empty box is "//" and
// not an empty string. lerData relies on counting digits for that reason.
QLineEdit* campoDataImobCad(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

QLineEdit* campoValorImobCad(QWidget* pai)
{
    auto* e = new QLineEdit(QStringLiteral("0.00"), pai);
    ui::campoNumerico(e, ui::TipoNumero::Decimal);
    ui::Form::makeAmountField(e);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Amounts are cut to two decimals when read, so 12.344 is saved as 12.34, matching the toString(2)
// used to fill the boxes.
Currency valorDe(const QLineEdit* e)
{
    return Currency::fromString(e->text().trimmed()).rounded(2);
}

} // namespace

T_frmImobCad::T_frmImobCad(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmImobCad"));
    setWindowTitle(QStringLiteral("Cadastro Patrimônio"));

    CboFilial = new QComboBox(this);
    CboFilial->setObjectName(QStringLiteral("CboFilial"));
    imobilizado::somenteLista(CboFilial);
    CboFilial->setMinimumWidth(260);
    txtnumero = new QLineEdit(this);
    txtnumero->setObjectName(QStringLiteral("txtnumero"));
    txtnumero->setMaxLength(10);
    ui::campoNumerico(txtnumero, ui::TipoNumero::Inteiro);
    txtdescricao = new QLineEdit(this);
    txtdescricao->setObjectName(QStringLiteral("txtdescricao"));
    txtdescricao->setMaxLength(50);
    ui::campoMaiusculo(txtdescricao);
    Cbogrupo = new QComboBox(this);
    Cbogrupo->setObjectName(QStringLiteral("Cbogrupo"));
    imobilizado::somenteLista(Cbogrupo);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText(QStringLiteral("..."));
    SpeedButton2->setToolTip(QStringLiteral("Manutenção de Fornecedores..."));
    // Without a focus policy the button does not take the focus when clicked, so opening the
    // groups window from it does not itself count as leaving a box.
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    cbosubgrupo = new QComboBox(this);
    cbosubgrupo->setObjectName(QStringLiteral("cbosubgrupo"));
    imobilizado::somenteLista(cbosubgrupo);
    txtquantidade = campoValorImobCad(this);
    txtquantidade->setObjectName(QStringLiteral("txtquantidade"));
    txtvalor = campoValorImobCad(this);
    txtvalor->setObjectName(QStringLiteral("txtvalor"));
    txttaxa = campoValorImobCad(this);
    txttaxa->setObjectName(QStringLiteral("txttaxa"));
    dtaquisicao = new QDateEdit(this);
    dtaquisicao->setObjectName(QStringLiteral("dtaquisicao"));
    dtaquisicao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtgarantia = campoDataImobCad(this);
    dtgarantia->setObjectName(QStringLiteral("dtgarantia"));
    cbosit = new QComboBox(this);
    cbosit->setObjectName(QStringLiteral("cbosit"));
    cbosit->addItems(imobilizado::situacoes());
    imobilizado::somenteLista(cbosit);
    dtmanutencao = campoDataImobCad(this);
    dtmanutencao->setObjectName(QStringLiteral("dtmanutencao"));
    RxSpinEdit1 = new QSpinBox(this);
    RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    // The range is set before valueChanged is connected, so building the window does not write a
    // maintenance date.
    RxSpinEdit1->setRange(0, 999);
    txtobs = new QLineEdit(this);
    txtobs->setObjectName(QStringLiteral("txtobs"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btconfirma = new QPushButton(QStringLiteral("&Confirmar"), this);
    btconfirma->setObjectName(QStringLiteral("btconfirma"));
    BtAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    BtAlterar->setObjectName(QStringLiteral("BtAlterar"));
    BtAlterar->hide();

    auto* g = new QGridLayout(this);
    int r = 0;
    // Adds one row and advances r, which it captures by reference. The field spans columns 1 and 2
    // unless an extra widget needs column 2. The title takes row 0, so the fourteen fields fall on
    // rows 1 to 14 and the buttons on row 15; a new field only has to be inserted in sequence.
    const auto linha = [&](const QString& rotulo, QWidget* campo, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(rotulo, this), r, 0);
        g->addWidget(campo, r, 1, 1, extra ? 1 : 2);
        if (extra)
            g->addWidget(extra, r, 2);
        ++r;
    };
    g->addWidget(rotuloTitulo(QStringLiteral("Cadastro Patrimônio"), this), r++, 0, 1, 3);
    linha(QStringLiteral("Filial:"), CboFilial);
    linha(QStringLiteral("Número:"), txtnumero);
    linha(QStringLiteral("Descrição:"), txtdescricao);
    linha(QStringLiteral("Grupo:"), Cbogrupo, SpeedButton2);
    linha(QStringLiteral("Sub-Grupo:"), cbosubgrupo);
    linha(QStringLiteral("Quantidade:"), txtquantidade);
    linha(QStringLiteral("Valor R$:"), txtvalor);
    linha(QStringLiteral("Taxa de depreciação\r\n             Ao ano (A.A):")
              .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
          txttaxa, new QLabel(QStringLiteral("%"), this));
    linha(QStringLiteral("Aquisição:"), dtaquisicao);
    linha(QStringLiteral("Garantia válida até:"), dtgarantia);
    linha(QStringLiteral("Situação:"), cbosit);
    linha(QStringLiteral("Próxima manutenção:"), dtmanutencao);
    linha(QStringLiteral("Meses:"), RxSpinEdit1);
    linha(QStringLiteral("Obs.:"), txtobs);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btconfirma);
    botoes->addWidget(BtAlterar);
    botoes->addWidget(btsair);
    g->addLayout(botoes, r, 0, 1, 3);

    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btconfirma, &QPushButton::clicked, this, &T_frmImobCad::btconfirmaClick);
    connect(BtAlterar, &QPushButton::clicked, this, &T_frmImobCad::BtAlterarClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &T_frmImobCad::SpeedButton2Click);
    connect(RxSpinEdit1, &QSpinBox::valueChanged, this, &T_frmImobCad::RxSpinEdit1Change);
    // Only watched boxes reach the enter and exit handlers, so a new branch in eventFilter also
    // needs its widget in this list.
    for (QWidget* w : std::initializer_list<QWidget*>{CboFilial, txtnumero, Cbogrupo, cbosubgrupo, cbosit})
        w->installEventFilter(this);
    // A new asset is the default mode. This runs last because novo touches cbosit and both save
    // buttons, which must exist by then.
    novo();
}

// Resetting original_ also resets its inc, which lerCampos and txtnumeroExit pass on; otherwise a
// new asset would carry the key of an earlier one. The situation is held at the first entry by
// disabling its box. The other boxes are not cleared.
void T_frmImobCad::novo()
{
    alteracao_ = false;
    original_ = {};
    cbosit->setCurrentIndex(0);
    cbosit->setEnabled(false);
    btconfirma->show();
    BtAlterar->hide();
}

// Only keeps the asset and switches the buttons. The boxes are filled later by FormShow, so this
// has to be called before the window is first shown.
void T_frmImobCad::alterar(const imobilizado::Ativo& a)
{
    alteracao_ = true;
    original_ = a;
    cbosit->setEnabled(true);
    btconfirma->hide();
    BtAlterar->show();
}

void T_frmImobCad::primeiraExibicao()
{
    FormShow();
}

// Runs from primeiraExibicao. The common part sets the logged-in branch and the working date, and
// an alteration then overwrites them with the asset's values. If a query throws, the remaining
// boxes are not filled.
void T_frmImobCad::FormShow()
{
    ui::comErroMostrado([&] {
        CboFilial->clear();
        // One item is enough to display the branch; the full list is fetched in CboFilialEnter.
        // The alteration branch below depends on this item being at index 0.
        CboFilial->addItem(imobilizado::itemFilial(conexaoImobCad(), glb_filial));
        dtaquisicao->setDate(glb_data);
        if (!alteracao_)
            return;
        const imobilizado::Ativo& a = original_;
        CboFilial->setItemText(0, imobilizado::itemFilial(conexaoImobCad(), a.filial));
        txtnumero->setText(a.numero);
        txtdescricao->setText(a.descricao);
        Cbogrupo->clear();
        Cbogrupo->addItem(a.grupo);
        // The sub-group comes from the row too, so an alteration does not have to choose it again.
        cbosubgrupo->clear();
        cbosubgrupo->addItem(a.subgrupo);
        const int s = cbosit->findText(a.situacao);
        // A stored situation that is not among the entries falls back to the first one, so the box
        // never starts without a selection.
        cbosit->setCurrentIndex(s < 0 ? 0 : s);
        txtquantidade->setText(a.quantidade.toString(2));
        txtvalor->setText(a.valor.toString(2));
        txttaxa->setText(a.taxa.toString(2));
        // An asset without an acquisition date keeps the working date set above, since this box
        // always holds a date.
        if (a.aquisicao.isValid())
            dtaquisicao->setDate(a.aquisicao);
        escreverData(dtgarantia, a.garantia);
        escreverData(dtmanutencao, a.manutencao);
        txtobs->setText(a.obs);
    });
}

// Runs the handlers before the widget receives the event and then passes the event on to the base
// class in all cases. Events are ignored while the window is not visible, which covers the filling
// of the boxes before it appears.
bool T_frmImobCad::eventFilter(QObject* watched, QEvent* event)
{
    const bool foco = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    if (foco && ui::Form::focoEntreCampos(event) && !verificando_ && isVisible()) {
        // Handlers can open messages and move the focus, which raises further focus events. The
        // flag keeps those from starting a second handler inside the first.
        verificando_ = true;
        // On FocusOut, Qt already reports the widget that is gaining the focus. The exit handlers
        // use it to skip their work when the user is heading for btsair.
        QWidget* proximo = QApplication::focusWidget();
        if (event->type() == QEvent::FocusIn) {
            if (watched == CboFilial)
                CboFilialEnter();
            else if (watched == txtnumero)
                txtnumeroEnter();
            else if (watched == Cbogrupo)
                CbogrupoEnter();
            else if (watched == cbosubgrupo)
                cbosubgrupoEnter();
        } else {
            if (watched == CboFilial)
                CboFilialExit(proximo);
            else if (watched == txtnumero)
                txtnumeroExit(proximo);
            else if (watched == cbosit)
                cbositExit();
        }
        verificando_ = false;
    }
    return ui::Form::eventFilter(watched, event);
}

QString T_frmImobCad::filial() const
{
    return CboFilial->currentText().left(5);
}

// The focus moves only after the message is closed. When txtnumeroExit calls this from
// eventFilter, verificando_ is still set, so returning to the number box does not run
// txtnumeroEnter and replace the refused number with a proposal.
void T_frmImobCad::aviso(const QString& texto, QChar tipo, QWidget* foco)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
    if (foco)
        foco->setFocus();
}

void T_frmImobCad::CboFilialEnter()
{
    ui::comErroMostrado([&] {
        const QString atual = CboFilial->currentText();
        CboFilial->clear();
        CboFilial->addItems(imobilizado::itensFiliais(conexaoImobCad()));
        // The box keeps the branch it shows (an altered asset keeps its own); the logged-in branch
        // when it shows none.
        int i = CboFilial->findText(atual);
        if (i < 0)
            i = CboFilial->findText(glb_filial, Qt::MatchStartsWith);
        // If the list holds no item for the logged-in branch, its bare code is inserted at the
        // top. filial() takes the first five characters, so it works on a bare code as well.
        if (i < 0) {
            CboFilial->insertItem(0, glb_filial);
            i = 0;
        }
        CboFilial->setCurrentIndex(i);
    });
}

// Fills in the logged-in branch when the box is left empty, for instance after CboFilialEnter
// cleared it and its query failed. Leaving through btsair needs no branch.
void T_frmImobCad::CboFilialExit(QWidget* proximo)
{
    if (proximo == btsair || !CboFilial->currentText().trimmed().isEmpty())
        return;
    CboFilial->addItem(glb_filial);
    CboFilial->setCurrentIndex(CboFilial->count() - 1);
}

// In a new asset the proposal replaces the content on every entry, typed numbers included, and is
// made for the branch then shown. An alteration keeps its own number.
void T_frmImobCad::txtnumeroEnter()
{
    if (alteracao_)
        return;
    ui::comErroMostrado([&] { txtnumero->setText(imobilizado::proporNumero(conexaoImobCad(), filial())); });
}

void T_frmImobCad::txtnumeroExit(QWidget* proximo)
{
    if (proximo == btsair || txtnumero->text().trimmed().isEmpty())
        return;
    bool usado = false;
    // original_.inc tells the query which asset is being edited; after novo it holds its default.
    // If the query fails there is no verdict on the number, and the save reports a duplicate on
    // its own through NumeroEmUso.
    if (!ui::comErroMostrado(
            [&] { usado = imobilizado::numeroEmUso(conexaoImobCad(), filial(), txtnumero->text(), original_.inc); }))
        return;
    if (usado)
        aviso(QStringLiteral("Já existe este número !"), alteracao_ ? u'I' : u'C', txtnumero);
}

// The list is fetched again on each entry, so groups added in the window opened by SpeedButton2
// appear the next time this runs. The shown text is kept first, because clear() drops the
// selection.
void T_frmImobCad::CbogrupoEnter()
{
    ui::comErroMostrado([&] {
        const QString atual = Cbogrupo->currentText();
        Cbogrupo->clear();
        Cbogrupo->addItems(imobilizado::descricoes(imobilizado::grupos(conexaoImobCad())));
        Cbogrupo->setCurrentIndex(Cbogrupo->findText(atual));
    });
}

// The sub-groups depend on the group shown at the moment of entry. If the previous sub-group is
// not in that group's list, findText gives -1 and nothing is selected.
void T_frmImobCad::cbosubgrupoEnter()
{
    ui::comErroMostrado([&] {
        const QString atual = cbosubgrupo->currentText();
        cbosubgrupo->clear();
        cbosubgrupo->addItems(
            imobilizado::descricoes(imobilizado::subgrupos(conexaoImobCad(), Cbogrupo->currentText())));
        cbosubgrupo->setCurrentIndex(cbosubgrupo->findText(atual));
    });
}

void T_frmImobCad::cbositExit()
{
    if (cbosit->currentIndex() < 0)
        cbosit->setCurrentIndex(0);
}

// Counts from the working date, not from the date already in the box. addMonths stays within the
// target month: 31 January plus 1 gives the last day of February. FormShow does not set the spin
// box, so an altered asset keeps its stored maintenance date until the months are changed.
void T_frmImobCad::RxSpinEdit1Change(int meses)
{
    escreverData(dtmanutencao, glb_data.addMonths(meses));
}

void T_frmImobCad::SpeedButton2Click()
{
    T_frmimobgrp f(this);
    f.showModal();
}

// There are three results to tell apart: no digits gives an invalid QDate, meaning no date; a
// readable date gives that date; anything else, such as a half-typed date or 31 February, gives
// nullopt, which lerCampos turns into a refusal.
std::optional<QDate> T_frmImobCad::lerData(const QLineEdit* campo)
{
    const QString t = campo->text();
    if (t.count(QRegularExpression(QStringLiteral("\\d"))) == 0)
        return QDate();
    const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// An invalid date empties the box, which lerData reads back as an invalid date, so "none" survives
// loading and saving.
void T_frmImobCad::escreverData(QLineEdit* campo, const QDate& d)
{
    campo->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

std::optional<imobilizado::Ativo> T_frmImobCad::lerCampos()
{
    imobilizado::Ativo a;
    // Carries the key of the asset being altered into the new record, as no box shows it.
    a.inc = original_.inc;
    a.filial = filial();
    a.numero = txtnumero->text().trimmed();
    a.descricao = txtdescricao->text().trimmed().toUpper();
    a.grupo = Cbogrupo->currentText();
    a.subgrupo = cbosubgrupo->currentText();
    a.situacao = cbosit->currentText();
    a.quantidade = valorDe(txtquantidade);
    a.valor = valorDe(txtvalor);
    a.taxa = valorDe(txttaxa);
    a.aquisicao = dtaquisicao->date();
    a.obs = txtobs->text();
    // The dates are read one after the other, and the first unreadable one ends the reading with
    // its own message, so the user gets a single message with the focus on the box concerned. An
    // empty box passes, and the invalid date is stored as it is.
    const auto garantia = lerData(dtgarantia);
    if (!garantia) {
        aviso(QStringLiteral("Data inválida: Garantia válida até !"), u'C', dtgarantia);
        return std::nullopt;
    }
    const auto manutencao = lerData(dtmanutencao);
    if (!manutencao) {
        aviso(QStringLiteral("Data inválida: Próxima manutenção !"), u'C', dtmanutencao);
        return std::nullopt;
    }
    a.garantia = *garantia;
    a.manutencao = *manutencao;
    return a;
}

// Returns true only when the asset was written. The steps run from cheap to final: reading the
// boxes, the rules in recusa, the question, the write. The user is therefore not asked to confirm
// values that are already refused.
bool T_frmImobCad::gravar(bool alteracao)
{
    const std::optional<imobilizado::Ativo> a = lerCampos();
    if (!a)
        return false;
    // An empty text means the asset was accepted; otherwise the text is the message to show.
    const QString recusa = imobilizado::recusa(*a, alteracao);
    if (!recusa.isEmpty()) {
        aviso(recusa, u'C', txtnumero);
        return false;
    }
    if (!T_frmMensagens::Mensagem(alteracao ? QStringLiteral("Confirma alteração ?")
                                            : QStringLiteral("Confirma cadastro ?"),
                                  u'Q', {mbSim, mbNao}))
        return false;
    imobilizado::Gravacao g = imobilizado::Gravacao::Gravada;
    if (!ui::comErroMostrado([&] {
            g = alteracao ? imobilizado::alterar(conexaoImobCad(), *a)
                          : imobilizado::inserir(conexaoImobCad(), sessaoAtual(), *a);
        }))
        return false;
    // The number is judged again by the write itself, because another workstation may have taken
    // it after txtnumeroExit checked it.
    if (g == imobilizado::Gravacao::NumeroEmUso) {
        aviso(QStringLiteral("Já existe este número !"), alteracao ? u'I' : u'C', txtnumero);
        return false;
    }
    accept();
    return true;
}

// The two buttons fix the mode passed to gravar. It agrees with alteracao_ because novo and
// alterar leave only the matching button visible.
void T_frmImobCad::btconfirmaClick()
{
    gravar(false);
}

void T_frmImobCad::BtAlterarClick()
{
    gravar(true);
}
