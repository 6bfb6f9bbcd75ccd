// The panels of the counter sale shown over the entry: packages, additional description, delivery,
// instalments and manager discount.

#include "sales_documents/screens/T_FrmPedido1.h"

#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// An amount of the panels: the amount edit that takes digits only.
QLineEdit* valorPainel(QWidget* pai, const char* nome)
{
    // The edit comes from the form's shared builder, and the numeric behaviour is put on it
    // afterwards, so both the money boxes and the package count get the same decimal entry.
    QLineEdit* e = ui::Form::valorNomeado(pai, nome);
    ui::campoNumerico(e, ui::TipoNumero::Decimal);
    return e;
}

// The button belongs to the panel, so Qt destroys it together with the panel. Auto-default is
// turned off because in a QDialog an Enter pressed in some edit would otherwise click whichever
// button Qt considers the default.
QPushButton* botaoPainel(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The five panels are children of the form placed with fixed coordinates instead of a layout, so
// showing one covers the entry without moving anything under it. txtvendedor must already exist
// when this runs, because it receives an event filter here. Each panel is hidden explicitly, since
// Qt shows child widgets together with their parent unless they were hidden beforehand.
void T_FrmPedido1::montarPaineis()
{
    // Packages.
    pnlAtacado = new QFrame(this);
    pnlAtacado->setObjectName(QStringLiteral("pnlAtacado"));
    pnlAtacado->setFrameShape(QFrame::Box);
    auto* a = new QGridLayout(pnlAtacado);
    qtdAtacado = valorPainel(pnlAtacado, "qtdAtacado");
    qtdAtacado->setText(QStringLiteral("0"));
    lblEmbalagem = new QLabel(pnlAtacado);
    lblEmbalagem->setObjectName(QStringLiteral("lblEmbalagem"));
    a->addWidget(new QLabel(QStringLiteral("Embalagens:"), pnlAtacado), 0, 0);
    a->addWidget(qtdAtacado, 0, 1);
    a->addWidget(new QLabel(QStringLiteral("Unidades por embalagem:"), pnlAtacado), 1, 0);
    a->addWidget(lblEmbalagem, 1, 1);
    pnlAtacado->setGeometry(300, 150, 320, 90);
    pnlAtacado->hide();

    // Additional description.
    pnlCompDesc = new QGroupBox(QStringLiteral("Descrição Adicional do produto"), this);
    pnlCompDesc->setObjectName(QStringLiteral("pnlCompDesc"));
    // Without its own background the group box would let the entry widgets beneath it show
    // through. The frame of the packages panel above does not set this.
    pnlCompDesc->setAutoFillBackground(true);
    auto* c = new QGridLayout(pnlCompDesc);
    txtDesc1 = ui::Form::campoNomeado(pnlCompDesc, "txtDesc1");
    txtDesc2 = ui::Form::campoNomeado(pnlCompDesc, "txtDesc2");
    txtcpf = ui::Form::campoNomeado(pnlCompDesc, "txtcpf");
    txtDesc3 = ui::Form::campoNomeado(pnlCompDesc, "txtDesc3");
    txtDesc4 = ui::Form::campoNomeado(pnlCompDesc, "txtDesc4");
    txtDesc5 = ui::Form::campoNomeado(pnlCompDesc, "txtDesc5");
    txtDesc6 = ui::Form::campoNomeado(pnlCompDesc, "txtDesc6");
    txtLote = ui::Form::campoNomeado(pnlCompDesc, "txtLote", 15);
    // The position in this array is the product type that mostrarTipo works with: 0 for cell
    // phones, 1 for bicycles, 2 for medicines. Reordering the captions means changing the lambda
    // too.
    const char* tipos[3] = {"&Celulares", "&Bicicletas", "&Medicamentos"};
    for (int i = 0; i < 3; ++i) {
        radioTipoProd[i] = new QRadioButton(QString::fromUtf8(tipos[i]), pnlCompDesc);
        c->addWidget(radioTipoProd[i], 0, i);
    }
    // Checked before the signals are connected, so mostrarTipo does not run here and has to be
    // called once by hand further down.
    radioTipoProd[0]->setChecked(true);
    // The order of this table is the order on the screen. Several of these edits have names that
    // do not tell their content, so the caption paired with each one is the reference for what it
    // holds.
    const std::pair<const char*, QLineEdit*> linhas[] = {
        {"Descrição:", txtDesc1}, {"Nome/Razão:", txtDesc2}, {"CPF/CNPJ:", txtcpf}, {"MSISDN:", txtDesc3},
        {"IMEI:", txtDesc4},      {"ICCID:", txtDesc5},      {"Quadro:", txtDesc6}, {"Lote:", txtLote}};
    // Row 0 is taken by the radio buttons, so the eight lines fill rows 1 to 8 and the counter
    // leaves the loop at 9, the row of the two buttons.
    int linha = 1;
    for (const auto& [rotulo, e] : linhas) {
        c->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlCompDesc), linha, 0);
        c->addWidget(e, linha, 1, 1, 2);
        ++linha;
    }
    Button2 = botaoPainel(pnlCompDesc, "Button2", QStringLiteral("&Confirmar"));
    Button3 = botaoPainel(pnlCompDesc, "Button3", QStringLiteral("Cancela&r"));
    c->addWidget(Button2, linha, 1);
    c->addWidget(Button3, linha, 2);
    // Enables just the boxes that belong to the checked type; description, name and CPF/CNPJ stay
    // open for all three. With bicycles checked, t is 1: MSISDN, IMEI, ICCID and batch are
    // disabled and the frame number is enabled. Disabling does not clear a box, so text typed
    // under another type stays in it.
    auto mostrarTipo = [this] {
        const int t = radioTipoProd[1]->isChecked() ? 1 : radioTipoProd[2]->isChecked() ? 2 : 0;
        for (QLineEdit* e : {txtDesc3, txtDesc4, txtDesc5})
            e->setEnabled(t == 0);
        txtDesc6->setEnabled(t == 1);
        txtLote->setEnabled(t == 2);
    };
    // A change of type fires toggled twice, once for the button that goes off and once for the one
    // that goes on. That does no harm because mostrarTipo works out all five boxes again from the
    // current checks.
    for (QRadioButton* r : radioTipoProd)
        connect(r, &QRadioButton::toggled, this, mostrarTipo);
    mostrarTipo();
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    pnlCompDesc->setGeometry(200, 40, 520, 330);
    pnlCompDesc->hide();

    // Delivery.
    Panel5 = new QGroupBox(QStringLiteral("Entrega"), this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setAutoFillBackground(true);
    auto* e = new QGridLayout(Panel5);
    txtentrega = new QPlainTextEdit(Panel5);
    txtentrega->setObjectName(QStringLiteral("txtentrega"));
    // A plain text edit normally inserts a tab character, which would trap keyboard users in the
    // notes; here Tab moves on to the next field.
    txtentrega->setTabChangesFocus(true);
    txtrecebedor = ui::Form::campoNomeado(Panel5, "txtrecebedor");
    ui::campoMaiusculo(txtrecebedor);
    txtendent = ui::Form::campoNomeado(Panel5, "txtendent", 50);
    txtnument = ui::Form::campoNomeado(Panel5, "txtnument", 10);
    txtbaient = ui::Form::campoNomeado(Panel5, "txtbaient", 20);
    txtcidadeent = ui::Form::campoNomeado(Panel5, "txtcidadeent", 30);
    TxtCep = ui::Form::campoNomeado(Panel5, "TxtCep");
    // The mask keeps its literals in text(), so a box nobody filled reads as ".-" and not as an
    // empty string. Code that tests for a missing CEP has to allow for that.
    TxtCep->setInputMask(QStringLiteral("99.999-999;_"));
    cbohora = new QComboBox(Panel5);
    cbohora->setObjectName(QStringLiteral("cbohora"));
    cbohora->addItem(QStringLiteral("00:00"));
    // Hours are padded to two digits, so 5 becomes "05:00" and 21 becomes "21:00". With the
    // "00:00" added before the loop the list has 18 entries.
    for (int h = 5; h <= 21; ++h)
        cbohora->addItem(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
    // On a combo that is not editable, setCurrentText only selects an entry that exists, so this
    // default has to remain one of the hours generated above.
    cbohora->setCurrentText(QStringLiteral("18:00"));
    DataEnt = new QDateEdit(Panel5);
    DataEnt->setObjectName(QStringLiteral("DataEnt"));
    DataEnt->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    TxtEstado = new QComboBox(Panel5);
    TxtEstado->setObjectName(QStringLiteral("TxtEstado"));
    // The 26 states and the Federal District. SP comes before SE, so the list is not strictly
    // alphabetical; select by text, as the next statement does, and not by an assumed index.
    TxtEstado->addItems({QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
                         QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
                         QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
                         QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
                         QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
                         QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
                         QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("TO")});
    TxtEstado->setCurrentText(QStringLiteral("PE"));
    SpeedButton3 = botaoPainel(Panel5, "SpeedButton3", QStringLiteral("Cliente..."));
    btokent = botaoPainel(Panel5, "btokent", QStringLiteral("&OK"));
    // The table is typed as QWidget because it mixes edits, combos and a date edit. The date has
    // an empty caption since "Hora/data:" in the row above covers both.
    const std::pair<const char*, QWidget*> campos[] = {{"Obs.:", txtentrega},
                                                       {"Cliente ou responsável por receber:", txtrecebedor},
                                                       {"Endereço de entrega:", txtendent},
                                                       {"Nr.:", txtnument},
                                                       {"Bairro:", txtbaient},
                                                       {"Cidade:", txtcidadeent},
                                                       {"CEP:", TxtCep},
                                                       {"Estado:", TxtEstado},
                                                       {"Hora/data:", cbohora},
                                                       {"", DataEnt}};
    // The counter is used again from 0, as this panel has no row of radio buttons: the ten fields
    // take rows 0 to 9 and the buttons row 10.
    linha = 0;
    for (const auto& [rotulo, w] : campos) {
        e->addWidget(new QLabel(QString::fromUtf8(rotulo), Panel5), linha, 0);
        e->addWidget(w, linha, 1);
        ++linha;
    }
    e->addWidget(SpeedButton3, linha, 0);
    e->addWidget(btokent, linha, 1);
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(btokent, &QPushButton::clicked, this, [this] { btokentClick(); });
    Panel5->setGeometry(150, 40, 620, 470);
    Panel5->hide();

    // Instalments.
    pnljuros = new QGroupBox(QStringLiteral("Juros"), this);
    pnljuros->setObjectName(QStringLiteral("pnljuros"));
    pnljuros->setAutoFillBackground(true);
    auto* j = new QGridLayout(pnljuros);
    txtentrada = valorPainel(pnljuros, "txtentrada");
    BtJuros = botaoPainel(pnljuros, "BtJuros", QStringLiteral("&Calcular Juros"));
    BtAVista = botaoPainel(pnljuros, "BtAVista", QStringLiteral("&Venda a Vista"));
    ConfirmarJur = botaoPainel(pnljuros, "ConfirmarJur", QStringLiteral("&Confirmar"));
    // Confirming starts disabled, and the handler of ChkDim disables it again, so a changed choice
    // about the down payment cannot be confirmed directly.
    ConfirmarJur->setEnabled(false);
    btcancelarJur = botaoPainel(pnljuros, "btcancelarJur", QStringLiteral("&Cancela"));
    ChkDim = new QCheckBox(QStringLiteral("Diminuir a entrada das parcelas"), pnljuros);
    ChkDim->setObjectName(QStringLiteral("ChkDim"));
    ChkDim->setEnabled(false);
    lblparcel = new QLabel(pnljuros);
    lblparcel->setObjectName(QStringLiteral("lblparcel"));
    lblentrada = new QLabel(QStringLiteral("Ex: (0+10=9)"), pnljuros);
    lblentrada->hide();
    pnlclasse = new QFrame(pnljuros);
    pnlclasse->setObjectName(QStringLiteral("pnlclasse"));
    auto* pc = new QHBoxLayout(pnlclasse);
    cboclasse = new QComboBox(pnlclasse);
    cboclasse->setObjectName(QStringLiteral("cboclasse"));
    // The operator can type to find a classification, while NoInsert stops Enter from adding the
    // typed text to the list as a new entry.
    cboclasse->setEditable(true);
    cboclasse->setInsertPolicy(QComboBox::NoInsert);
    pc->addWidget(new QLabel(QStringLiteral("Classificação:"), pnlclasse));
    pc->addWidget(cboclasse, 1);
    // Hidden on its own account, so showing pnljuros does not bring it up; it needs its own
    // show().
    pnlclasse->hide();
    j->addWidget(new QLabel(QStringLiteral("Entrada R$:"), pnljuros), 0, 0);
    j->addWidget(txtentrada, 0, 1);
    j->addWidget(ChkDim, 1, 0, 1, 2);
    j->addWidget(lblentrada, 2, 0);
    j->addWidget(lblparcel, 2, 1);
    j->addWidget(pnlclasse, 3, 0, 1, 2);
    j->addWidget(BtJuros, 4, 0);
    j->addWidget(BtAVista, 4, 1);
    j->addWidget(ConfirmarJur, 5, 0);
    j->addWidget(btcancelarJur, 5, 1);
    setTabOrder(txtentrada, BtJuros);
    // The casts give the list a single element type. txtvendedor is not part of this panel, but
    // its keys and focus changes go through the same eventFilter of the form.
    for (QWidget* w :
         {static_cast<QWidget*>(txtentrada), static_cast<QWidget*>(cboclasse), static_cast<QWidget*>(txtvendedor)})
        w->installEventFilter(this);
    // Connected to clicked and not to toggled, so only the operator's click has this effect; a
    // setChecked from code leaves the button and the example label as they are.
    connect(ChkDim, &QCheckBox::clicked, this, [this] {
        ConfirmarJur->setEnabled(false);
        lblentrada->setVisible(ChkDim->isChecked());
    });
    connect(BtJuros, &QPushButton::clicked, this, [this] { BtJurosClick(); });
    connect(BtAVista, &QPushButton::clicked, this, [this] { BtAVistaClick(); });
    connect(ConfirmarJur, &QPushButton::clicked, this, [this] { ConfirmarJurClick(); });
    connect(btcancelarJur, &QPushButton::clicked, this, [this] { btcancelarJurClick(); });
    pnljuros->setGeometry(250, 120, 460, 260);
    pnljuros->hide();

    // Manager discount.
    pnldesconto = new QGroupBox(QStringLiteral("Desconto Gerencial "), this);
    pnldesconto->setObjectName(QStringLiteral("pnldesconto"));
    pnldesconto->setAutoFillBackground(true);
    auto* d = new QGridLayout(pnldesconto);
    txtdescger = valorPainel(pnldesconto, "txtdescger");
    btconfirmar = botaoPainel(pnldesconto, "btconfirmar", QStringLiteral("&Confirma"));
    btcancelar = botaoPainel(pnldesconto, "btcancelar", QStringLiteral("&Cancela"));
    d->addWidget(new QLabel(QStringLiteral("Desconto R$:"), pnldesconto), 0, 0);
    d->addWidget(txtdescger, 0, 1);
    d->addWidget(btconfirmar, 1, 0);
    d->addWidget(btcancelar, 1, 1);
    connect(btconfirmar, &QPushButton::clicked, this, [this] { btconfirmarClick(); });
    connect(btcancelar, &QPushButton::clicked, this, [this] { btcancelarClick(); });
    pnldesconto->setGeometry(300, 160, 320, 110);
    pnldesconto->hide();

    // Packages are entered in a panel without buttons, so its edit relies on the form's event
    // filter to react to keys or loss of focus.
    qtdAtacado->installEventFilter(this);
}
