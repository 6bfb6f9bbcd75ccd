/*
 * Looks up one customer from the text in a code box and shows the record, credit figures,
 * purchases, related customers and photo. Leaving the box reaches txtCodigoExit through the event
 * filter; that method checks the operator's permission, queries with consultarRegistro and hands a
 * found customer to mostrar. Besides filling the labels, mostrar writes the customer to the
 * loyalty globals, which the prizes button reads back. Accepting the window leaves those globals
 * set, while reject empties them, so a new way of cancelling has to pass through reject.
 */
#include "customers/screens/T_FrmRegistro.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/ValidaCPFCNPJ.h"
#include "core/access/Access.h"
#include "customers/screens/MenuClientes.h"
#include "customers/screens/T_frmPremios.h"
#include "fiscal/Som.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace clientes;

namespace {

// Result boxes are read-only and refuse the focus, so Tab goes from the code box to the controls
// the operator can really use and never stops on a figure.
QLineEdit* campoRegistro(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLabel* rotuloRegistro(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// Only dates after 30/12/1899 produce text: 31/12/1899 would be the first one shown, while
// 30/12/1899 itself and an invalid QDate both give an empty string.
QString dataDoRegistro(const QDate& d)
{
    // The zero date of an empty date box shows as empty.
    return d.isValid() && d > QDate(1899, 12, 30) ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

T_FrmRegistro::T_FrmRegistro(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_FrmRegistro"));
    setWindowTitle(QStringLiteral("Pesquisa de cliente"));
    setWindowFlag(Qt::Tool);
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("Informações e Registro de Compra de Clientes"), this);
    faixa->setStyleSheet(QStringLiteral("background:black; color:white; font-weight:bold; padding:4px;"));
    raiz->addWidget(faixa);

    auto* topo = new QHBoxLayout;
    auto* busca = new QVBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Passe o cartão ou Código/CPF/CNPJ"), this));
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    // Fourteen characters hold a CNPJ typed as bare digits, the longest of the documents checked
    // in txtCodigoExit; a CPF takes eleven.
    txtCodigo->setMaxLength(14);
    busca->addWidget(txtCodigo);
    topo->addLayout(busca, 1);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de consulta"), this);
    tipo->setObjectName(QStringLiteral("rdTipoConsulta"));
    auto* lt = new QHBoxLayout(tipo);
    // Both radio buttons have the group box as parent, which makes them exclude each other;
    // txtCodigoExit therefore needs to test only rdCartao to know the mode.
    rdCodigo = new QRadioButton(QStringLiteral("1- Código"), tipo);
    rdCartao = new QRadioButton(QStringLiteral("2- Cartão"), tipo);
    rdCodigo->setChecked(true);
    lt->addWidget(rdCodigo);
    lt->addWidget(rdCartao);
    topo->addWidget(tipo);
    raiz->addLayout(topo);

    auto* meio = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    auto* gCli = new QGroupBox(QStringLiteral("Cliente"), this);
    auto* lc = new QGridLayout(gCli);
    lblcod = rotuloRegistro(gCli, "lblcod", QStringLiteral("Cod:"));
    lblnome = rotuloRegistro(gCli, "lblnome", QStringLiteral("Nome:"));
    lbltelefone = rotuloRegistro(gCli, "lbltelefone", QStringLiteral("Tel:"));
    lblcidade = rotuloRegistro(gCli, "lblcidade", QStringLiteral("Cidade:"));
    datacadastro = rotuloRegistro(gCli, "datacadastro", QString());
    lc->addWidget(lblcod, 0, 0);
    lc->addWidget(lblnome, 0, 1, 1, 3);
    lc->addWidget(lbltelefone, 1, 0);
    lc->addWidget(lblcidade, 1, 1);
    lc->addWidget(new QLabel(QStringLiteral("Cliende desde:"), gCli), 1, 2);
    lc->addWidget(datacadastro, 1, 3);
    esquerda->addWidget(gCli);

    auto* gCr = new QGroupBox(QStringLiteral("Crediário"), this);
    auto* lcr = new QGridLayout(gCr);
    txtCrediario = campoRegistro(gCr, "txtCrediario");
    txtCheques = campoRegistro(gCr, "txtCheques");
    txtSaldo = campoRegistro(gCr, "txtSaldo");
    lblDevolvidos = rotuloRegistro(gCr, "lblDevolvidos", QStringLiteral("Qtd.Ch devolvido:"));
    lcr->addWidget(new QLabel(QStringLiteral("Crediário à receber :"), gCr), 0, 0);
    lcr->addWidget(txtCrediario, 0, 1);
    lcr->addWidget(new QLabel(QStringLiteral("Cheques à receber :"), gCr), 1, 0);
    lcr->addWidget(txtCheques, 1, 1);
    lcr->addWidget(lblDevolvidos, 2, 0, 1, 2);
    lcr->addWidget(new QLabel(QStringLiteral("Saldo :"), gCr), 3, 0);
    lcr->addWidget(txtSaldo, 3, 1);
    esquerda->addWidget(gCr);

    auto* gCompras = new QGroupBox(QStringLiteral("Compras"), this);
    auto* lco = new QGridLayout(gCompras);
    txtfreq = campoRegistro(gCompras, "txtfreq");
    VlrMedio = campoRegistro(gCompras, "VlrMedio");
    lco->addWidget(new QLabel(QStringLiteral("Frequência:"), gCompras), 0, 0);
    lco->addWidget(txtfreq, 0, 1);
    lco->addWidget(new QLabel(QStringLiteral("Valor médio de Compras :"), gCompras), 1, 0);
    lco->addWidget(VlrMedio, 1, 1);
    esquerda->addWidget(gCompras);

    auto* gUlt = new QGroupBox(QStringLiteral("Última compra no Crediário"), this);
    auto* lu = new QGridLayout(gUlt);
    VlrUltCompra = campoRegistro(gUlt, "VlrUltCompra");
    DataUltCompra = campoRegistro(gUlt, "DataUltCompra");
    txtfilial = campoRegistro(gUlt, "txtfilial");
    lu->addWidget(new QLabel(QStringLiteral("Valor :"), gUlt), 0, 0);
    lu->addWidget(VlrUltCompra, 0, 1);
    lu->addWidget(DataUltCompra, 0, 2);
    lu->addWidget(new QLabel(QStringLiteral("Filial:"), gUlt), 0, 3);
    lu->addWidget(txtfilial, 0, 4);
    esquerda->addWidget(gUlt);
    meio->addLayout(esquerda, 2);

    auto* direita = new QVBoxLayout;
    auto* gFid = new QGroupBox(QStringLiteral("Fidelização"), this);
    auto* lf = new QHBoxLayout(gFid);
    lf->addWidget(new QLabel(QStringLiteral("Bônus:"), gFid));
    lblbonus = rotuloRegistro(gFid, "lblbonus", QStringLiteral("0"));
    lf->addWidget(lblbonus);
    btmostrarpremios = new QPushButton(QStringLiteral("&Mostrar prêmios"), gFid);
    lf->addWidget(btmostrarpremios);
    direita->addWidget(gFid);
    auto* gRel = new QGroupBox(QStringLiteral("Clientes relacionados"), this);
    auto* lr = new QVBoxLayout(gRel);
    MemRel = new QPlainTextEdit(gRel);
    MemRel->setObjectName(QStringLiteral("MemRel"));
    MemRel->setReadOnly(true);
    MemRel->setFocusPolicy(Qt::NoFocus);
    lr->addWidget(MemRel);
    direita->addWidget(gRel);
    auto* gFoto = new QGroupBox(QStringLiteral("Foto do cliente"), this);
    auto* lfo = new QVBoxLayout(gFoto);
    imgCli = new QLabel(gFoto);
    imgCli->setObjectName(QStringLiteral("imgCli"));
    imgCli->setFixedSize(160, 160);
    imgCli->setAlignment(Qt::AlignCenter);
    lfo->addWidget(imgCli, 0, Qt::AlignCenter);
    direita->addWidget(gFoto);
    meio->addLayout(direita, 1);
    raiz->addLayout(meio);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    bitPesquisa = new QPushButton(QStringLiteral("&Aceitar"), this);
    BitSair = new QPushButton(QStringLiteral("&Sair e Cancelar"), this);
    botoes->addWidget(bitPesquisa);
    botoes->addWidget(BitSair);
    raiz->addLayout(botoes);

    connect(bitPesquisa, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitSair, &QPushButton::clicked, this, &T_FrmRegistro::BitSairClick);
    connect(btmostrarpremios, &QPushButton::clicked, this, &T_FrmRegistro::btmostrarpremiosClick);
    // The filter is what connects the code box to the look-up; no signal of txtCodigo is used.
    // Without this line, typing a code and pressing Tab would do nothing.
    txtCodigo->installEventFilter(this);
    txtCodigo->setFocus();
}

// Qt has already moved the focus when it delivers FocusOut, so focusWidget() names the control
// being entered and can be compared with BitSair. The isVisible test keeps a window that is
// closing, or not yet shown, from starting a look-up. The event then goes on to the base filter in
// either case.
bool T_FrmRegistro::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the code box runs the look-up, unless the operator is leaving by "&Sair e Cancelar".
    if (watched == txtCodigo && event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && isVisible() &&
        QApplication::focusWidget() != BitSair)
        txtCodigoExit();
    return ui::Form::eventFilter(watched, event);
}

// The text is stored in mensagem before the box opens, so the last warning can still be read after
// the operator has closed it. A later successful look-up does not empty it.
void T_FrmRegistro::aviso(const QString& texto, QChar tipo)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

void T_FrmRegistro::txtCodigoExit()
{
    // The related customers are cleared before the first possible return, so a refused, cancelled
    // or failed look-up does not leave the names of an earlier search on the screen.
    MemRel->clear();
    // The permission is tested before the picker can open, because the picker would already show
    // customers to an operator who may not see their data.
    if (!acesso::temDireito(QStringLiteral("cliverdados"))) {
        aviso(QStringLiteral("Sem permissão para ver dados de cliente !"), QLatin1Char('E'));
        return;
    }
    // An empty box opens the customer picker, and the code of the chosen customer then takes the
    // same path as a typed one. If the picker is closed without a choice the box is still empty
    // and the look-up ends here.
    if (txtCodigo->text().isEmpty()) {
        const ClienteEscolhido e = escolherCliente(this, {PreCarga::Nome, QString(), 20});
        if (!e.vazio())
            txtCodigo->setText(e.cliente.field(0, QStringLiteral("codigo")).asString());
        if (txtCodigo->text().isEmpty())
            return;
    }
    const QString texto = txtCodigo->text();
    // A wrong check digit is told, and the search still runs with the text as typed.
    if (texto.size() == 11 && !ValidaCPF(texto)) {
        aviso(QStringLiteral("CPF Errado !"), QLatin1Char('E'));
        txtCodigo->setFocus();
    } else if (texto.size() == 14 && !ValidaCNPJ(texto)) {
        aviso(QStringLiteral("CNPJ Errado !"), QLatin1Char('E'));
        txtCodigo->setFocus();
    }
    // The interest and loyalty settings are fetched for each look-up and passed in as plain
    // values, so consultarRegistro receives the branch, the text, the mode and both rules from
    // here.
    const Parametros p = parametrosAtuais();
    const credito::Juros juros{p.cf.valor(QStringLiteral("fatjurdia")), int(p.cf.inteiro(QStringLiteral("fatnrdias")))};
    const RegraFidelidade regra{p.cf.valor(QStringLiteral("valorbonificaocartaofidelidade")),
                                p.cf.valor(QStringLiteral("pontuacaobonificacaocartaofidelidade"))};
    const ModoConsulta modo = rdCartao->isChecked() ? ModoConsulta::Cartao : ModoConsulta::Codigo;
    // The result is declared outside the lambda because it is needed after the query. When
    // comErroMostrado returns false the error has been shown and the method stops, so mostrar is
    // not given a half-filled result.
    ConsultaRegistro r;
    if (!ui::comErroMostrado([&] { r = consultarRegistro(_dm().ConnecDm, glb_filial, texto, modo, juros, regra); }))
        return;
    // Two flags are tested in turn. Without algumEncontrado nothing matched at all, and the
    // operator hears four tones instead of reading a message, which suits someone passing cards
    // without watching the screen.
    if (!r.algumEncontrado) {
        for (const int f : {2450, 3000, 2000, 2450})
            fiscal::bip(f, 150);
        return;
    }
    // The related list is shown before encontrado is tested: a search can yield related names
    // without one customer to display, and then only this list changes.
    MemRel->setPlainText(r.relacionados.join(QLatin1Char('\n')));
    if (!r.encontrado)
        return;
    mostrar(r);
}

// Copies the result into the fields behind codigoCliente, nomeCliente and cliente, then into the
// globals and the labels. The photo comes last because its failure returns early; by then the
// customer is already complete for callers and for the sale.
void T_FrmRegistro::mostrar(const ConsultaRegistro& r)
{
    codigo_ = r.codigo;
    nome_ = r.nome;
    cliente_ = r.cliente;
    // Points are optional in the result. They are written without decimals and padded to two
    // digits: 7 becomes "07", 0 becomes "00", and 125 stays as it is.
    if (r.pontos) {
        QString t = r.pontos->toString(0);
        if (t.size() < 2)
            t.prepend(QLatin1Char('0'));
        lblbonus->setText(t);
    }
    // From here on the sale in progress belongs to this customer, even before the operator
    // accepts; only reject takes that back.
    glb_cartaoFidelidade = QString::number(r.codigo);
    glb_nomeCartaoFidelidade = r.nome;
    lblcod->setText(QString::number(r.codigo));
    lblnome->setText(r.nome);
    lbltelefone->setText(r.telefone);
    lblcidade->setText(r.cidade);
    txtSaldo->setText(r.saldo.format(u"###,###,##0.00"));
    datacadastro->setText(dataDoRegistro(r.datacadastro));
    txtCrediario->setText(r.crediario.format(u"###,###,##0.00"));
    txtCheques->setText(r.cheques.format(u"###,###,##0.00"));
    lblDevolvidos->setText(QStringLiteral("Qtd. Chs. devolvidos: ") + QString::number(r.chequesDevolvidos));
    VlrUltCompra->setText(r.valorUltimaCompra.format(u"###,###,##0.00"));
    DataUltCompra->setText(dataDoRegistro(r.dataUltimaCompra));
    if (!r.filialUltimaCompra.isEmpty())
        txtfilial->setText(r.filialUltimaCompra);
    txtfreq->setText(QString::number(r.frequencia));
    if (r.valorMedio)
        VlrMedio->setText(r.valorMedio->format(u"###,###,##0.00"));
    QImage img;
    // The order of the conditions matters: an empty photo ends the test at once and is no error,
    // JPEG is tried next, and BMP only if that fails. The warning appears just for a photo that
    // has bytes which neither format can read.
    if (!r.foto.isEmpty() && !img.loadFromData(r.foto, "JPEG") && !img.loadFromData(r.foto, "BMP")) {
        imgCli->clear();
        aviso(QStringLiteral("A foto do cliente não pôde ser lida."), QLatin1Char('E'));
        return;
    }
    // A null image here means the customer has no photo, so the previous customer's picture is
    // removed. Otherwise the picture is stretched to the label's fixed 160 by 160 without keeping
    // its proportions: 320 by 240 also ends up square.
    if (img.isNull())
        imgCli->clear();
    else
        imgCli->setPixmap(
            QPixmap::fromImage(img).scaled(imgCli->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The bonus is read back from the label, so the text written by mostrar has to remain a plain
// number; "07" is parsed as 7. Afterwards the focus returns to the code box, and leaving it again
// repeats the look-up.
void T_FrmRegistro::btmostrarpremiosClick()
{
    // The customer shown: the one the look-up put into the loyalty globals.
    clientes::abrirPremiosDoCliente(this, glb_cartaoFidelidade, glb_nomeCartaoFidelidade,
                                    Currency::fromString(lblbonus->text()));
    txtCodigo->setFocus();
}

void T_FrmRegistro::BitSairClick()
{
    reject();
}

// The globals are emptied before the base class closes the dialog, so code that resumes after the
// modal call already finds no loyalty customer.
void T_FrmRegistro::reject()
{
    glb_cartaoFidelidade.clear();
    glb_nomeCartaoFidelidade.clear();
    ui::Form::reject();
}
