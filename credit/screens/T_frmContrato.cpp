/*
 * Gathers what a printed contract needs and sends it to a preview window. Choosing a template in
 * the combo box loads it into modelo_, which enables printing. btImprimirClick then fills one
 * DadosContrato with template, style, date, sale, customer and company, and hands it to
 * imprimirContrato. Whether txtDoc is enabled carries the mode: a caller that presets a document
 * or a customer disables it, and the focus and validation code tests for that.
 */
#include "credit/screens/T_frmContrato.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/screens/ImpressaoEstacao.h"
#include "credit/Servicos.h"
#include "credit/screens/ImpressaoContrato.h"
#include "credit/screens/T_frmContratosCli.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The template list is read again whenever the operator enters it.
class EntradaModelos : public QObject {
public:
    // The form is also the parent, so Qt deletes the filter together with the form and f_ stays
    // valid for as long as events arrive.
    explicit EntradaModelos(T_frmContrato* f) : QObject(f), f_(f) {}
    // An event filter runs before the combo box handles the event, so the list is already refilled
    // when the box takes the focus. The event is then passed on, as swallowing it would keep the
    // box from reacting to focus.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(e))
            f_->cboContratoEnter();
        return QObject::eventFilter(o, e);
    }

private:
    T_frmContrato* f_;
};

} // namespace

T_frmContrato::T_frmContrato(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmContrato"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Impressão de Contratos"), this));
    auto* campos = new QFormLayout;
    auto* ld = new QHBoxLayout;
    txtDoc = campoNomeado(this, "txtDoc", 10);
    ui::campoNumerico(txtDoc, ui::TipoNumero::Inteiro);
    ld->addWidget(txtDoc);
    btDoc = botaoNomeado(this, "btDoc", QStringLiteral("..."));
    // Without a focus policy, the button is skipped by Tab and a click on it does not take the
    // focus from the field being typed in.
    btDoc->setFocusPolicy(Qt::NoFocus);
    // The picker is a service set elsewhere; when none is set the button is disabled and the
    // number has to be typed.
    btDoc->setEnabled(bool(credito::servicos().escolherDocumento));
    ld->addWidget(btDoc);
    campos->addRow(QStringLiteral("Documento:"), ld);
    cboContrato = new QComboBox(this);
    cboContrato->setObjectName(QStringLiteral("cboContrato"));
    cboContrato->installEventFilter(new EntradaModelos(this));
    campos->addRow(QStringLiteral("Contrato:"), cboContrato);
    cboTipo = new QComboBox(this);
    cboTipo->setObjectName(QStringLiteral("cboTipo"));
    cboTipo->addItems({QStringLiteral("1-Normal ( conforme lei federal )"), QStringLiteral("2-Condensado ( não recomendado)")});
    campos->addRow(QStringLiteral("Tipo:"), cboTipo);
    raiz->addLayout(campos);
    raiz->addWidget(new QLabel(
        QStringLiteral("Selecione o documento e um arquivo de contrato, depois,  clique no\r\nbotão Imprimir."), this));
    auto* botoes = new QHBoxLayout;
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("Imprimir"));
    // Stays disabled until cboContratoSelect has loaded a template.
    btImprimir->setEnabled(false);
    BitBtn1 = botaoNomeado(this, "BitBtn1", QStringLiteral("Editar &Contratos"));
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    for (QPushButton* b : {btImprimir, BitBtn1, btFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    connect(cboContrato, &QComboBox::activated, this, [this] { cboContratoSelect(); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { btImprimirClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btDoc, &QPushButton::clicked, this, [this] { btDocClick(); });
    connect(btFechar, &QPushButton::clicked, this, [this] { close(); });
}

void T_frmContrato::fixarDocumento(qint64 documento)
{
    txtDoc->setText(QString::number(documento));
    txtDoc->setEnabled(false);
    btDoc->setEnabled(false);
}

// Customer mode is recognised by txtDoc being both empty and disabled. An empty but enabled field
// means instead that the operator still has to type a number.
void T_frmContrato::fixarCliente(qint64 codigo)
{
    txtDoc->clear();
    txtDoc->setEnabled(false);
    btDoc->setEnabled(false);
    codcliente = QString::number(codigo);
}

void T_frmContrato::primeiraExibicao()
{
    if (txtDoc->isEnabled())
        txtDoc->setFocus();
    else
        cboContrato->setFocus();
}

// The text is stored before the message box opens, so mensagem already holds it while the box is
// waiting for an answer.
void T_frmContrato::aviso(const QString& texto, QChar tipo)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

// Refills the template list and keeps the operator's choice where possible. A failed query returns
// before the clear, leaving the old entries usable.
void T_frmContrato::cboContratoEnter()
{
    DataSet ds;
    if (!ui::comErroMostrado([&] { ds = credito::contratos::modelos(_dm9().ConnecDm9); }))
        return;
    const QString atual = cboContrato->currentText();
    const QSignalBlocker b(cboContrato);
    cboContrato->clear();
    // Each entry shows key and description and carries the key as its data: inc 7 with descricao
    // "Venda" reads "7 | Venda" and holds 7, which cboContratoSelect uses.
    for (int i = 0; i < ds.recordCount(); ++i)
        cboContrato->addItem(ds.field(i, QStringLiteral("inc")).asString() + QStringLiteral(" | ") +
                                 ds.field(i, QStringLiteral("descricao")).asString(),
                             ds.field(i, QStringLiteral("inc")).asInteger());
    // The first item added to an empty combo box becomes current by itself, and this line replaces
    // that. On the first filling the old text is empty, findText gives -1 and the box shows no
    // choice, so the operator has to pick one.
    cboContrato->setCurrentIndex(cboContrato->findText(atual));
}

// Reads the whole template by its key, since the list entries carry only key and description. When
// the key is no longer found, modelo_ becomes empty and printing is disabled again.
void T_frmContrato::cboContratoSelect()
{
    if (cboContrato->currentIndex() < 0)
        return;
    const qint64 inc = cboContrato->currentData().toLongLong();
    std::optional<credito::contratos::Modelo> m;
    if (!ui::comErroMostrado([&] { m = credito::contratos::modelo(_dm9().ConnecDm9, inc); }))
        return;
    modelo_ = m;
    btImprimir->setEnabled(bool(modelo_));
}

void T_frmContrato::BitBtn1Click()
{
    T_frmContratosCli f(this);
    f.showModal();
}

void T_frmContrato::btDocClick()
{
    // Checked here as well as in the constructor, because this method is public and can be called
    // without the button.
    if (!credito::servicos().escolherDocumento)
        return;
    const int doc = credito::servicos().escolherDocumento(this);
    // A result of zero or less leaves the number already typed in place.
    if (doc > 0)
        txtDoc->setText(QString::number(doc));
}

void T_frmContrato::btImprimirClick()
{
    const QString doc = txtDoc->text().trimmed();
    // An empty number is accepted only when the field is locked, which is customer mode; the
    // customer then comes from codcliente.
    if (doc.isEmpty() && txtDoc->isEnabled()) {
        aviso(QStringLiteral("Digite o número do documento !"), QLatin1Char('C'));
        txtDoc->setFocus();
        return;
    }
    if (!modelo_) {
        aviso(QStringLiteral("Selecione o modelo do contrato !"), QLatin1Char('E'));
        cboContrato->setFocus();
        return;
    }
    credito::DadosContrato d;
    d.modelo = *modelo_;
    // The style is the leading digit of the entry: "2-Condensado..." gives '2'. The empty test
    // keeps at(0) from reading past an empty text and falls back to '1'.
    d.estilo = cboTipo->currentText().isEmpty() ? QLatin1Char('1') : cboTipo->currentText().at(0);
    d.data = glb_data;
    bool semDocumento = false;
    if (!ui::comErroMostrado([&] {
            Connection& c = _dm9().ConnecDm9;
            if (!doc.isEmpty()) {
                d.transacao = credito::contratos::transacao(c, doc.toLongLong(), glb_data);
                if (!d.transacao) {
                    semDocumento = true;
                    // This leaves only the lambda, which counts as a run without error, so
                    // semDocumento is needed to tell an unknown document from a completed load.
                    return;
                }
                // The sale's customer replaces any earlier code and must be set before the
                // customer is read below. In customer mode this block is skipped, d.transacao
                // stays empty and the preset code is used.
                codcliente = QString::number(d.transacao->codigoCliente);
            }
            d.cliente = credito::contratos::cliente(c, codcliente.toLongLong());
            d.empresa = credito::contratos::empresa(c, glb_filial);
        }))
        return;
    if (semDocumento) {
        aviso(QStringLiteral("Nenhum documento encontrado !"), QLatin1Char('C'));
        txtDoc->setFocus();
        return;
    }
    // Covers both modes: the sale's customer or the preset one has no data. The focus moves only
    // when the number can be edited.
    if (d.cliente.isEmpty()) {
        aviso(QStringLiteral("Documento não existe, ou a venda não foi financiada !"), QLatin1Char('C'));
        if (txtDoc->isEnabled())
            txtDoc->setFocus();
        return;
    }
    report::TextReport r(80, 66);
    credito::imprimirContrato(r, d);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Contrato"), this);
}
