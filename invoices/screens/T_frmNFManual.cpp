/*
 * Two forms for hand-written invoices. T_frmNFManual shows a copy of the sale document it was
 * given, suggests the next number and has notas::gravarNotaManual store the confirmed one; gravada
 * becomes true only when that succeeded. T_frmNotasManuaisEmitidas reads the branch's documents
 * for a period and a client name, builds a text report from them and opens it in a preview. Both
 * fill their fields in FormShow, run by primeiraExibicao, and a false result from
 * ui::comErroMostrado ends the recording or the printing with the form still open.
 */
#include "invoices/screens/T_frmNFManual.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "invoices/NotaManual.h"
#include "invoices/screens/ImpressosNotas.h"
#include "platform/report/Report.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A push button in a QDialog is auto-default unless told otherwise, and Enter in a field could
// then press it. Turning that off leaves recording and printing to a deliberate click or shortcut.
QPushButton* botaoManual(const QString& legenda, const char* nome)
{
    auto* b = new QPushButton(legenda);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Keeps its own copy of the document, so later changes to the caller's struct do not show here.
// The fields are only built now; FormShow fills them.
T_frmNFManual::T_frmNFManual(const DocumentoNotaManual& documento, QWidget* parent)
    : ui::Form(parent), doc_(documento)
{
    setObjectName(QStringLiteral("T_frmNFManual"));
    setWindowTitle(QStringLiteral("Emissão de Nota Fiscal Manual"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    txtvalor = ui::Form::campoNomeado(this, "txtvalor");
    txtvalor->setReadOnly(true);
    // Without focus the read-only fields are skipped by Tab, which leaves the number as the one
    // field to type in.
    txtvalor->setFocusPolicy(Qt::NoFocus);
    txtnome = ui::Form::campoNomeado(this, "txtnome");
    txtnome->setReadOnly(true);
    txtnome->setFocusPolicy(Qt::NoFocus);
    txtnotafiscal = ui::Form::campoNomeado(this, "txtnotafiscal", 9);
    // The validator still lets 0 and an empty field stand, so BitBtn1Click checks the number
    // again.
    txtnotafiscal->setValidator(new QIntValidator(0, 999999999, this));
    Label6 = new QLabel;
    Label6->setObjectName(QStringLiteral("Label6"));
    memDados = new QPlainTextEdit;
    memDados->setObjectName(QStringLiteral("memDados"));
    memDados->setReadOnly(true);
    memDados->setFocusPolicy(Qt::NoFocus);
    memDados->setMaximumHeight(60);
    f->addRow(QStringLiteral("Cliente:"), txtnome);
    f->addRow(QStringLiteral("Valor:"), txtvalor);
    f->addRow(QStringLiteral("Nota Fiscal:"), txtnotafiscal);
    f->addRow(QStringLiteral("NF atual : "), Label6);
    f->addRow(QStringLiteral("Dados:"), memDados);
    raiz->addLayout(f);
    BitBtn1 = botaoManual(QStringLiteral("&Confirmar"), "BitBtn1");
    BitBtn2 = botaoManual(QStringLiteral("Cance&lar"), "BitBtn2");
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    raiz->addLayout(b);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmNFManual::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmNFManual::primeiraExibicao()
{
    FormShow();
}

void T_frmNFManual::FormShow()
{
    ui::comErroMostrado([this] {
        // Padded with zeros to five digits: 42 is shown as 00042, while 123456 is longer and stays
        // whole.
        txtnotafiscal->setText(
            QString::number(notas::proximaNotaManual(_dm().ConnecDm, glb_filial)).rightJustified(5, QLatin1Char('0')));
    });
    txtnome->setText(doc_.nome);
    txtvalor->setText(doc_.total.toString(2));
    // The number the document already carries. Above 0 it makes BitBtn1Click refuse to record
    // another.
    Label6->setText(QString::number(doc_.nrnotafiscal));
    txtnotafiscal->setFocus();
    txtnotafiscal->selectAll();
}

void T_frmNFManual::BitBtn1Click()
{
    const QString recusa = QStringLiteral("Nota Fiscal já foi emitada para este documento !");
    if (doc_.nrnotafiscal > 0) {
        T_frmMensagens::Mensagem(recusa, u'I', {mbOk});
        return;
    }
    bool ok = false;
    // Read in base 10, so the leading zeros of the suggestion do not matter: "00042" gives 42. An
    // empty field sets ok to false.
    const qint64 numero = txtnotafiscal->text().trimmed().toLongLong(&ok);
    if (!ok || numero <= 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Informe o número da nota fiscal !"), u'I', {mbOk});
        txtnotafiscal->setFocus();
        return;
    }
    bool gravou = false;
    // On an error the form stays open with the typed number, and gravada stays false.
    if (!ui::comErroMostrado([&] {
            gravou = notas::gravarNotaManual(_dm6().ConnecDm6, doc_.documento, doc_.data, glb_data, numero,
                                              glb_filial);
        }))
        return;
    // A false result without an error gets the same refusal as the first check, which sees only
    // doc_, the copy taken when the form was created.
    if (!gravou) {
        T_frmMensagens::Mensagem(recusa, u'I', {mbOk});
        return;
    }
    // Set before accept(), so it is already true when the form closes. Cancelling goes through
    // reject and leaves it false.
    gravada = true;
    accept();
}

T_frmNotasManuaisEmitidas::T_frmNotasManuaisEmitidas(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmNotasManuaisEmitidas"));
    setWindowTitle(QStringLiteral("Listagem de notas fiscais manuais emitidas"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    txtDatai = new QDateEdit;
    txtDatai->setObjectName(QStringLiteral("txtDatai"));
    txtDataf = new QDateEdit;
    txtDataf->setObjectName(QStringLiteral("txtDataf"));
    for (QDateEdit* d : {txtDatai, txtDataf})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtNome = ui::Form::campoNomeado(this, "txtNome", 30);
    ui::campoMaiusculo(txtNome);
    f->addRow(new QLabel(QStringLiteral("Filtragem")));
    f->addRow(QStringLiteral("Data Inicial :"), txtDatai);
    f->addRow(QStringLiteral("Data Final :"), txtDataf);
    f->addRow(QStringLiteral("Cliente :"), txtNome);
    raiz->addLayout(f);
    btProcurar = botaoManual(QStringLiteral("&Imprimir"), "btProcurar");
    btSair = botaoManual(QStringLiteral("&Sair"), "btSair");
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btProcurar);
    b->addWidget(btSair);
    raiz->addLayout(b);
    connect(btProcurar, &QPushButton::clicked, this, &T_frmNotasManuaisEmitidas::btProcurarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
}

void T_frmNotasManuaisEmitidas::primeiraExibicao()
{
    FormShow();
}

// Starts with a period of one day, glb_data at both ends.
void T_frmNotasManuaisEmitidas::FormShow()
{
    txtDatai->setDate(glb_data);
    txtDataf->setDate(glb_data);
    txtDatai->setFocus();
}

void T_frmNotasManuaisEmitidas::btProcurarClick()
{
    DataSet lista;
    QString fantasia;
    // Both reads share one guard, so an error in either returns before a report is built.
    if (!ui::comErroMostrado([&] {
            lista = notas::notasManuais(_dm6().ConnecDm6, txtDatai->date(), txtDataf->date(), txtNome->text(),
                                        glb_filial);
            fantasia = _dm().ConnecDm
                           .scalar(QStringLiteral("select fantasia from filiais where codigofilial=:f"),
                                   {{QStringLiteral("f"), glb_filial}})
                           .toString();
        }))
        return;
    report::TextReport r(80, 66);
    // The report gets its date from relogio::hoje(), while the period fields start from glb_data.
    notas::relatorioNotasManuais(r, lista, fantasia, glb_operador, relogio::hoje());
    report::PrintOptions op;
    const LinhaParametros ecf = parametrosAtuais().ecf;
    // The parameter row may lack this column; op then keeps its default for the print manager.
    if (ecf.temColuna(QStringLiteral("usargerenciador")))
        op.usePrintManager = report::usaGerenciador(ecf.texto(QStringLiteral("usargerenciador")));
    report::PreviewWindow::preview(r.document(), op, QStringLiteral("Visualização"), this);
}
