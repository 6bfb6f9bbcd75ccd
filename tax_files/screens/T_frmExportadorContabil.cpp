/*
 * Lays out the accounting export form and runs the chosen export steps one after the other on the
 * GUI thread. btExportarClick first turns the widgets into a contabil::Opcoes, stopping at the
 * first bad value, then has contabil::derivar work out the derived values and runs the steps that
 * contabil::passos returns. Events are processed between steps so that the progress bar repaints,
 * which is why the buttons must be disabled before the first step. An exception from the
 * preparation or from a step ends the run and is shown with the name of the stage it came from.
 */
#include "tax_files/screens/T_frmExportadorContabil.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "platform/ui/T_frmMensagens.h"
#include "tax_files/ExportadorContabil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {

Connection& conExp()
{
    return _dm().ConnecDm;
}

void avisoExportacao(const QString& t)
{
    T_frmMensagens::Mensagem(t, u'C', {mbOk});
}

// Makes a date edit that takes digits only in the dd/mm/yyyy places. With an input mask, text()
// drops the unfilled places but keeps the slashes, so an untouched edit reads "//" and not an
// empty string; lerDataExportacao relies on this.
QLineEdit* campoDataExportacao(QWidget* dono, const char* nome)
{
    auto* e = new QLineEdit(dono);
    e->setObjectName(QLatin1String(nome));
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(100);
    return e;
}

// An empty date edit is the zero date (an invalid QDate); a date partly typed or impossible is none.
std::optional<QDate> lerDataExportacao(const QLineEdit* e)
{
    // The slashes go first because they are present even when nothing was typed: "//" becomes ""
    // and gives the null QDate. "31/02/2024" keeps its digits, fails to parse and gives nullopt,
    // and "05/03/2024" gives 5 March 2024. Callers must test the optional for a bad date and the
    // QDate inside it for an empty one.
    QString digitos = e->text();
    digitos.remove(QLatin1Char('/'));
    if (digitos.trimmed().isEmpty())
        return QDate();
    const QDate d = QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

T_frmExportadorContabil::T_frmExportadorContabil(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("frmExportadorContabil"));
    setWindowTitle(QStringLiteral("Exportar para a Contabilidade Fiscal "));

    cbofilial = new QComboBox(this);
    cbofilial->setEditable(true);
    cbofilial->setMinimumWidth(260);
    CodEmpresaCont = new QLineEdit(QStringLiteral("001"), this);
    CodEmpresaCont->setMaximumWidth(80);
    inicio = campoDataExportacao(this, "inicio");
    fim = campoDataExportacao(this, "fim");
    src = new QCheckBox(QStringLiteral("Cadastro Clientes e Fornecedores"), this);
    mater = new QCheckBox(QStringLiteral("Cadastro de Produtos"), this);
    EstInv = new QCheckBox(QStringLiteral("Inventário dos Produtos"), this);
    entrada = new QCheckBox(QStringLiteral("Entradas(Compras)"), this);
    saida = new QCheckBox(QStringLiteral("Saídas (Vendas)"), this);
    chkMovEnt = new QCheckBox(QStringLiteral("Movimentação Entrada"), this);
    chkMovSaida = new QCheckBox(QStringLiteral("Movimentação Saida"), this);
    chkDuplicatas = new QCheckBox(QStringLiteral("Duplicatas (Contas a Receber)"), this);
    btExportar = new QPushButton(QStringLiteral("&Exportar"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    pg = new QProgressBar(this);
    // The bar runs from 0 to 8, and the progresso of each step has to fit this range.
    pg->setMaximum(8);
    pg->setValue(0);
    pg->hide();

    // Object names for the widgets made here; inicio and fim are not in the list because
    // campoDataExportacao has already named them.
    const std::initializer_list<std::pair<QWidget*, const char*>> nomes = {{cbofilial, "cbofilial"},
                                                                           {CodEmpresaCont, "CodEmpresaCont"},
                                                                           {src, "src"},
                                                                           {mater, "mater"},
                                                                           {EstInv, "EstInv"},
                                                                           {entrada, "entrada"},
                                                                           {saida, "saida"},
                                                                           {chkMovEnt, "chkMovEnt"},
                                                                           {chkMovSaida, "chkMovSaida"},
                                                                           {chkDuplicatas, "chkDuplicatas"},
                                                                           {btExportar, "btExportar"},
                                                                           {btSair, "btSair"},
                                                                           {pg, "pg"}};
    for (const auto& [w, n] : nomes)
        w->setObjectName(QLatin1String(n));
    for (QCheckBox* c : {src, mater, EstInv, entrada, saida, chkMovEnt, chkMovSaida, chkDuplicatas})
        c->setChecked(true);

    auto* raiz = new QVBoxLayout(this);
    auto* passo1 = new QGridLayout;
    passo1->addWidget(new QLabel(QStringLiteral("Passo 1 :"), this), 0, 0);
    passo1->addWidget(new QLabel(QStringLiteral("Selecione a filial :"), this), 0, 1);
    passo1->addWidget(cbofilial, 0, 2, 1, 3);
    passo1->addWidget(new QLabel(QStringLiteral("Código da Empresa na Contabilidade:"), this), 1, 1);
    passo1->addWidget(CodEmpresaCont, 1, 2);
    passo1->addWidget(new QLabel(QStringLiteral("Período:"), this), 2, 1);
    passo1->addWidget(inicio, 2, 2);
    passo1->addWidget(fim, 2, 3);
    raiz->addLayout(passo1);
    auto* passo2 = new QGridLayout;
    passo2->addWidget(new QLabel(QStringLiteral("Passo 2 :"), this), 0, 0);
    passo2->addWidget(new QLabel(QStringLiteral("Selecione uma tabela\r\n para ser exportada:"), this), 0, 1);
    // Row 0 holds the two labels, so the eight check boxes take rows 1 to 8.
    int linha = 1;
    for (QCheckBox* c : {src, mater, EstInv, entrada, saida, chkMovEnt, chkMovSaida, chkDuplicatas})
        passo2->addWidget(c, linha++, 1);
    raiz->addLayout(passo2);
    raiz->addWidget(pg);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btExportar);
    botoes->addWidget(btSair);
    raiz->addLayout(botoes);

    setTabOrder(cbofilial, CodEmpresaCont);
    setTabOrder(CodEmpresaCont, inicio);
    setTabOrder(inicio, fim);
    setTabOrder(fim, src);
    // Each setTabOrder call links just one pair, so the previous widget is carried along to keep
    // the chain unbroken from src to btSair.
    QWidget* anterior = src;
    for (QWidget* w : std::initializer_list<QWidget*>{mater, EstInv, entrada, saida, chkMovEnt, chkMovSaida,
                                                      chkDuplicatas, btExportar, btSair}) {
        setTabOrder(anterior, w);
        anterior = w;
    }

    connect(btExportar, &QPushButton::clicked, this, [this] { btExportarClick(); });
    connect(btSair, &QPushButton::clicked, this, [this] { btSairClick(); });
}

// Refills the branch box from the database for the current operator and branch. setEditText
// changes only the text shown, not the selected item, so btExportarClick reads the text and never
// the index.
void T_frmExportadorContabil::FormShow()
{
    cbofilial->clear();
    cbofilial->addItems(contabil::filiaisDaExportacao(conExp(), glb_operador, glb_filial));
    cbofilial->setEditText(glb_filial);
    cbofilial->setFocus();
}

void T_frmExportadorContabil::btExportarClick()
{
    contabil::Opcoes o;
    o.textoFilial = cbofilial->currentText();
    o.codigoEmpresa = CodEmpresaCont->text();
    // Only a listed branch: its code forms the accounting branch code and filters every selection.
    const QString chave = o.textoFilial.left(5);
    // The box is editable, so the text may be anything. Only the first five characters are
    // compared: "00001" and "00001 Centro" both match an item starting with "00001", while "0001"
    // is refused because it is shorter than five.
    bool listada = false;
    for (int i = 0; i < cbofilial->count(); ++i)
        listada = listada || (chave.size() == 5 && cbofilial->itemText(i).left(5) == chave);
    if (!listada) {
        avisoExportacao(QStringLiteral("Selecione uma filial da lista !"));
        cbofilial->setFocus();
        return;
    }
    // These checks come before any button is disabled, so an early return has nothing to restore.
    if (!contabil::codigoEmpresaValido(o.codigoEmpresa)) {
        avisoExportacao(QStringLiteral("Código da empresa inválido: use apenas letras e números !"));
        CodEmpresaCont->setFocus();
        return;
    }
    // Both dates go through the same check. An empty edit passes and puts a null QDate into the
    // options; only a partial or impossible date stops the export.
    for (QLineEdit* e : {inicio, fim}) {
        const std::optional<QDate> d = lerDataExportacao(e);
        if (!d) {
            avisoExportacao(QStringLiteral("Data inválida !"));
            e->setFocus();
            return;
        }
        (e == inicio ? o.inicio : o.fim) = *d;
    }
    // The ticks are copied before any event is processed, so a box changed while the export runs
    // does not alter the steps already chosen.
    o.src = src->isChecked();
    o.mater = mater->isChecked();
    o.estInv = EstInv->isChecked();
    o.entrada = entrada->isChecked();
    o.saida = saida->isChecked();
    o.movEnt = chkMovEnt->isChecked();
    o.movSaida = chkMovSaida->isChecked();
    o.duplicatas = chkDuplicatas->isChecked();

    pg->setValue(0);
    pg->show();
    btExportar->setText(QStringLiteral("Aguarde..."));
    // Both buttons must be off before processEvents, since a click handled there could otherwise
    // start a second export inside this one or close the form through btSair.
    btExportar->setEnabled(false);
    btSair->setEnabled(false);
    QCoreApplication::processEvents();
    // Puts the form back to its idle state; it is called on the failure path and on the success
    // path alike.
    auto devolver = [this] {
        btExportar->setText(QStringLiteral("Exportar"));
        btExportar->setEnabled(true);
        btSair->setEnabled(true);
        pg->hide();
    };
    // Names the stage for the error message. It starts as the preparation, so an exception from
    // derivar or from building the Exportador is not blamed on a step.
    QString etapa = QStringLiteral("Preparação");
    try {
        const Sessao s = sessaoAtual();
        const Parametros p = parametrosAtuais();
        const contabil::Derivados d = contabil::derivar(conExp(), s, o);
        // Stored before the steps run, so these members describe the last export attempted, even
        // one that failed halfway.
        filial = d.filial;
        arquivo = d.arquivo;
        xref = d.xref;
        contabil::Exportador e(conExp(), s, p, d);
        for (const contabil::Passo& passo : contabil::passos(e, d, o)) {
            // Set before executar, so an exception carries the name of the step that was running;
            // the bar moves only once that step has returned.
            etapa = passo.nome;
            passo.executar();
            pg->setValue(passo.progresso);
            QCoreApplication::processEvents();
            relogio::esperar(2000);
        }
    } catch (const std::exception& ex) {
        // The buttons come back before the message, and the return keeps the steps after the
        // failed one and the success message from being reached.
        devolver();
        T_frmMensagens::Mensagem(
            QStringLiteral("A exportação parou em \"%1\":\r\n%2").arg(etapa, QString::fromStdString(ex.what())), u'E',
            {mbOk});
        return;
    }
    // Reached only when no step threw. Here the buttons stay disabled and the bar stays visible
    // until the message is answered, because devolver comes last.
    mensagem = QStringLiteral("Exportação realizada com sucesso ! ");
    btExportar->setText(QStringLiteral("Exportar"));
    T_frmMensagens::Mensagem(mensagem, u'I', {mbOk});
    devolver();
}

void T_frmExportadorContabil::btSairClick()
{
    close();
}
