/*
 * Prints payment slips, address labels or envelopes for the open instalments the user selects.
 * IMPRIMIRClick turns the fields into a FiltroBoletos, fetches the matching instalments and passes
 * them to gerarboleto for laser slips, to ImprimirBoletos for text forms, or to the label and
 * envelope methods. FormShow has to run first, because it creates the engine that gerarboleto
 * fills and prints. NrBoleto and the field txtnrboleto carry the next slip number from one print
 * to the next. Database work runs in guarded blocks on one shared connection, which is closed
 * after the block.
 */
#include "banking/screens/T_frmImpBol.h"

#include "banking/PendenciasBoleto.h"
#include "banking/screens/ImpressosBoleto.h"
#include "banking/screens/T_frmBoletoRave.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns a reference, so the close() calls below act on the shared ConnecDm4 itself. Callers
// close it before they test the result of their guarded block, which covers the failure path too.
Connection& conexao()
{
    return _dm4().ConnecDm4;
}

QDateEdit* campoDataImpBol(QWidget* dono, const char* nome)
{
    auto* d = new QDateEdit(dono);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

T_frmImpBol::T_frmImpBol(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(glb_titulo);
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    _Header1 = rotuloTitulo(QStringLiteral("Impressão de boletos de cobrança"), this);
    raiz->addWidget(_Header1);

    PageControl1 = new QTabWidget(this);
    auto* opcoes = new QWidget;
    auto* lo = new QVBoxLayout(opcoes);
    auto* grupo = new QGroupBox(QStringLiteral("Tipo de Preenchimento"), opcoes);
    auto* lg = new QHBoxLayout(grupo);
    optDocumento = new QRadioButton(QStringLiteral("Pelo documento"), grupo);
    optDocumento->setObjectName(QStringLiteral("optDocumento"));
    optPeriodo = new QRadioButton(QStringLiteral("Por Período"), grupo);
    optPeriodo->setObjectName(QStringLiteral("optPeriodo"));
    optPeriodo->setChecked(true);
    lg->addWidget(optDocumento);
    lg->addWidget(optPeriodo);
    lg->addStretch();
    lo->addWidget(grupo);
    auto* campos = new QFormLayout;
    datai = campoDataImpBol(opcoes, "datai");
    dataf = campoDataImpBol(opcoes, "dataf");
    campos->addRow(QStringLiteral("Data Inicial :"), datai);
    campos->addRow(QStringLiteral("Data Final :"), dataf);
    txtdoc = campoNomeado(opcoes, "txtdoc", 10);
    ui::campoNumerico(txtdoc, ui::TipoNumero::Inteiro);
    campos->addRow(QStringLiteral("Apartir do Documento :"), txtdoc);
    txtDocI = campoNomeado(opcoes, "txtDocI", 10);
    ui::campoNumerico(txtDocI, ui::TipoNumero::Inteiro);
    campos->addRow(QStringLiteral("Apenas o Documento:"), txtDocI);
    txtnrboleto = campoNomeado(opcoes, "txtnrboleto", 9);
    ui::campoNumerico(txtnrboleto, ui::TipoNumero::Inteiro);
    campos->addRow(QStringLiteral("Nr. controle Boleto (Nosso número):"), txtnrboleto);
    Chkboleto = new QCheckBox(QStringLiteral("Associar número ao documento"), opcoes);
    Chkboleto->setObjectName(QStringLiteral("Chkboleto"));
    Chkboleto->setChecked(true);
    // The box stays disabled until CheckBox1 is first clicked, because CheckBox1Click is where
    // this class enables it.
    Chkboleto->setEnabled(false);
    campos->addRow(QString(), Chkboleto);
    lo->addLayout(campos);
    lo->addStretch();
    PageControl1->addTab(opcoes, QStringLiteral("Opções de Impressão"));

    auto* config = new QWidget;
    auto* lc = new QFormLayout(config);
    Edit5 = campoNomeado(config, "Edit5", 60);
    Edit5->setText(QStringLiteral("ATÉ O VENCIMENTO, PAGAVEL EM QUALQUER AGENCIA"));
    ui::campoMaiusculo(Edit5);
    lc->addRow(QStringLiteral("Local de pagamento"), Edit5);
    MemInstrucao = new QPlainTextEdit(config);
    MemInstrucao->setObjectName(QStringLiteral("MemInstrucao"));
    MemInstrucao->setTabChangesFocus(true);
    // Caps the instructions at 200 characters. setPlainText fires textChanged again, but the
    // nested call ends at once: a text of 203 characters is cut to 200, and 200 is not greater
    // than 200.
    connect(MemInstrucao, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = MemInstrucao->toPlainText();
        if (t.size() > 200)
            MemInstrucao->setPlainText(t.left(200));
    });
    lc->addRow(QStringLiteral("Instruçoes para Cobrança:"), MemInstrucao);
    PageControl1->addTab(config, QStringLiteral("Configurações"));
    raiz->addWidget(PageControl1);

    CheckBox1 = new QCheckBox(QStringLiteral("&Gerar boleto para imprimir\r\nem impressora LaserJet"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    Chkremetente = new QCheckBox(QStringLiteral("Incluir &remetente"), this);
    Chkremetente->setObjectName(QStringLiteral("Chkremetente"));
    chkEnvelopes = new QCheckBox(QStringLiteral("Imprimir &Envelopes / Etiquetas"), this);
    chkEnvelopes->setObjectName(QStringLiteral("chkEnvelopes"));
    raiz->addWidget(CheckBox1);
    raiz->addWidget(Chkremetente);
    raiz->addWidget(chkEnvelopes);
    pnlAguarde = new QLabel(QStringLiteral("aguarde..."), this);
    pnlAguarde->setVisible(false);
    raiz->addWidget(pnlAguarde);
    auto* botoes = new QHBoxLayout;
    IMPRIMIR = botaoNomeado(this, "IMPRIMIR", QStringLiteral("&Imprimir"));
    Sair = botaoNomeado(this, "Sair", QStringLiteral("&Sair"));
    botoes->addStretch();
    botoes->addWidget(IMPRIMIR);
    botoes->addWidget(Sair);
    raiz->addLayout(botoes);

    // A box is as wide as its text, so a click beside the text does not tick it.
    for (QCheckBox* b : {Chkboleto, CheckBox1, Chkremetente, chkEnvelopes})
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The clicked signal does not fire for setChecked, so the starting state of the number field
    // has to be derived from CheckBox1 by hand.
    txtnrboleto->setEnabled(!CheckBox1->isChecked());
    connect(optDocumento, &QRadioButton::clicked, this, &T_frmImpBol::optTipoClick);
    connect(optPeriodo, &QRadioButton::clicked, this, &T_frmImpBol::optTipoClick);
    connect(CheckBox1, &QCheckBox::clicked, this, &T_frmImpBol::CheckBox1Click);
    // Empty or unreadable text converts to 0, which ImprimirBoletos refuses when it has to number
    // the slips.
    connect(txtnrboleto, &QLineEdit::editingFinished, this,
            [this] { NrBoleto = txtnrboleto->text().trimmed().toLongLong(); });
    connect(IMPRIMIR, &QPushButton::clicked, this, &T_frmImpBol::IMPRIMIRClick);
    connect(Sair, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only forward-declares T_frmBoletoRave, and the unique_ptr member
// needs the complete type to delete it.
T_frmImpBol::~T_frmImpBol() = default;

// Resets the screen to its starting values and creates the laser engine. The document check comes
// before optTipoClick, which leaves Chkboleto alone while the period option is selected.
void T_frmImpBol::FormShow()
{
    _frmBoletoRave = std::make_unique<T_frmBoletoRave>(this);
    PageControl1->setCurrentIndex(0);
    datai->setDate(relogio::hoje());
    dataf->setDate(relogio::hoje());
    // Fallback for the number field: if the lookup in mostrarProximoNumero fails before it
    // assigns, the field shows 1.
    NrBoleto = 1;
    mostrarProximoNumero();
    // The current document (the document list's row) dated on the working day is not associated with
    // the number.
    const DataSet& doc = _dm3().ClientDataSetDoc;
    // The row and the column are checked before field(0, ...) reads them, so an empty document
    // list or one without a date leaves the box as it was.
    if (!doc.isEmpty() && doc.hasField(QStringLiteral("data")) &&
        doc.field(0, QStringLiteral("data")).asDate() == glb_data)
        Chkboleto->setChecked(false);
    // Setting the text fires textChanged, so a stored instruction longer than 200 characters is
    // cut here as well.
    MemInstrucao->setPlainText(parametrosAtuais().cf.texto(QStringLiteral("instrucaocobranca")));
    optTipoClick();
}

// Enables the dates for a period selection and moves the focus to the field the user fills next.
// FormShow calls it directly because the radio buttons only trigger it on a user's click.
void T_frmImpBol::optTipoClick()
{
    const bool periodo = optPeriodo->isChecked();
    datai->setEnabled(periodo);
    dataf->setEnabled(periodo);
    if (!periodo) {
        Chkboleto->setChecked(true);
        txtDocI->setFocus();
    } else {
        datai->setFocus();
    }
}

// Clears chkEnvelopes because IMPRIMIRClick gives that box priority over CheckBox1; left ticked,
// it would override the slip type just chosen.
void T_frmImpBol::CheckBox1Click()
{
    chkEnvelopes->setChecked(false);
    Chkboleto->setEnabled(true);
    if (CheckBox1->isChecked()) {
        txtnrboleto->setEnabled(false);
        // Chkboleto is read by ImprimirBoletos alone, so clearing it does not affect laser slips.
        // It stays clear on the way back to text forms until the user ticks it or picks
        // optDocumento.
        Chkboleto->setChecked(false);
    } else {
        txtnrboleto->setEnabled(true);
    }
}

// Shows its own message when something is missing and returns nullopt, so callers just stop. It
// may use the database, so it is called inside their guarded blocks, and they close the
// connection.
std::optional<banking::ContaBancaria> T_frmImpBol::conta(bool laser)
{
    // Every step the branch still lacks is shown in one message, before any instalment is numbered.
    const banking::PendenciasBoleto p = banking::verificarBoletos(conexao(), glb_filial, laser, glb_data);
    if (!p.ok()) {
        T_frmMensagens::Mensagem(p.mensagem(), u'C', {mbOk});
        return std::nullopt;
    }
    return p.conta;
}

void T_frmImpBol::IMPRIMIRClick()
{
    pnlAguarde->setVisible(true);
    // The destructor hides the notice on whichever return path the method takes.
    struct Esconde {
        QLabel* l;
        ~Esconde() { l->setVisible(false); }
    } esconde{pnlAguarde};
    banking::FiltroBoletos f;
    f.porDocumento = optDocumento->isChecked();
    if (f.porDocumento && txtDocI->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite o documento !"), u'C', {mbOk});
        txtDocI->setFocus();
        return;
    }
    // An empty field converts to 0. In document mode the check above has already turned an empty
    // txtDocI away.
    f.documento = txtDocI->text().trimmed().toLongLong();
    f.inicio = datai->date();
    f.fim = dataf->date();
    f.aPartirDe = txtdoc->text().trimmed().toLongLong();
    f.porCliente = chkEnvelopes->isChecked();

    QVector<banking::ParcelaBoleto> parcelas;
    QString pendente;
    const bool lido = ui::comErroMostrado([&] {
        // A non-empty text means a pending process blocks printing, so the instalments are not
        // even selected. The text is shown after the connection is closed.
        pendente = banking::processoPendente(conexao());
        if (pendente.isEmpty())
            parcelas = banking::selecionarParcelas(conexao(), sessaoAtual(), f);
    });
    conexao().close();
    if (!lido)
        return;
    if (!pendente.isEmpty()) {
        T_frmMensagens::Mensagem(pendente, u'C', {mbOk});
        return;
    }
    if (parcelas.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhuma parcela em aberto encontrada para imprimir !"), u'I', {mbOk});
        return;
    }

    // chkEnvelopes wins over CheckBox1: with both ticked, the labels and envelopes branch runs and
    // no slip is printed.
    if (CheckBox1->isChecked() && !chkEnvelopes->isChecked()) {
        gerarboleto(parcelas);
    } else if (chkEnvelopes->isChecked()) {
        // Labels and envelopes are asked for separately, so the user can print both, one or
        // neither from the same selection.
        if (T_frmMensagens::Mensagem(QStringLiteral("Imprimir Etiquetas ?"), u'Q', {mbSim, mbNao}))
            ImprimirEtiquetas(parcelas);
        if (T_frmMensagens::Mensagem(QStringLiteral("Imprimir Envelopes ?"), u'Q', {mbSim, mbNao}))
            ImprimirEnvelopes(parcelas);
    } else {
        std::optional<banking::ContaBancaria> c;
        const bool ok = ui::comErroMostrado([&] { c = conta(false); });
        conexao().close();
        // Two cases stop here: ok is false after an error, and c is empty after conta has shown
        // what is missing.
        if (ok && c)
            ImprimirBoletos(parcelas, *c);
    }
}

// Builds the whole batch in the engine first and prints it only when montarLote reports no
// failure, then refreshes the number field.
void T_frmImpBol::gerarboleto(const QVector<banking::ParcelaBoleto>& parcelas)
{
    banking::DadosCedente d;
    // Payment place and instructions come from the stored parameters, so edits to MemInstrucao
    // reach the text forms and not these slips. Edit5 supplies the receipt text.
    d.localPagamento = parametrosAtuais().cf.texto(QStringLiteral("localcobrancaboleto"));
    d.instrucoes = parametrosAtuais().cf.texto(QStringLiteral("instrucaocobranca"));
    d.textoRecibo = Edit5->text();
    d.dataTrabalho = glb_data;
    QString falha;
    // Kept outside the guarded block to tell a missing account, already reported by conta, from a
    // block that ran to its end.
    bool temConta = false;
    const bool ok = ui::comErroMostrado([&] {
        const std::optional<banking::ContaBancaria> c = conta(true);
        if (!(temConta = c.has_value()))
            return;
        d.nomeCedente = banking::nomeCedente(conexao(), glb_filial);
        falha = banking::montarLote(conexao(), *c, parcelas, d, *_frmBoletoRave);
    });
    conexao().close();
    if (!ok || !temConta)
        return;
    if (!falha.isEmpty()) {
        T_frmMensagens::Mensagem(falha, u'C', {mbOk});
        return;
    }
    // Hidden before the engine prints, since the guard in IMPRIMIRClick would not hide it until
    // this method has returned.
    pnlAguarde->setVisible(false);
    _frmBoletoRave->ImprimirBoletos();
    mostrarProximoNumero();
}

void T_frmImpBol::mostrarProximoNumero()
{
    // The number the account's next slip takes, as it stands after this print.
    ui::comErroMostrado([&] { NrBoleto = banking::proximoNrBoleto(conexao(), glb_filial); });
    conexao().close();
    txtnrboleto->setText(QString::number(NrBoleto));
}

// Numbers the instalments if Chkboleto is ticked, then previews the text slips. A failure while
// numbering returns before the preview.
void T_frmImpBol::ImprimirBoletos(const QVector<banking::ParcelaBoleto>& parcelas, const banking::ContaBancaria& conta)
{
    const bool numerar = Chkboleto->isChecked();
    // Read again from the field, so the number on screen counts even if editingFinished has not
    // fired since the last edit.
    NrBoleto = txtnrboleto->text().trimmed().toLongLong();
    if (numerar && NrBoleto < 1) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite o Nr. controle Boleto (Nosso número) !"), u'C', {mbOk});
        return;
    }
    IMPRIMIR->setEnabled(false);
    Sair->setEnabled(false);
    // Turns both buttons back on when the method ends, early returns included. Until then a second
    // print or a close by button cannot start from the messages or the preview.
    struct Reabilita {
        QPushButton* a;
        QPushButton* b;
        ~Reabilita()
        {
            a->setEnabled(true);
            b->setEnabled(true);
        }
    } reabilita{IMPRIMIR, Sair};
    if (numerar) {
        const bool ok =
            ui::comErroMostrado([&] { NrBoleto = banking::numerarTexto(conexao(), conta, parcelas, NrBoleto); });
        conexao().close();
        if (!ok)
            return;
        // numerarTexto returns the next free number, so the last one used is one less: a result of
        // 104 shows 103 here and puts 104 in the field.
        T_frmMensagens::Mensagem(QStringLiteral("Nr Final do Boleto Bancário: ") + QString::number(NrBoleto - 1), u'I',
                                 {mbOk});
    }
    txtnrboleto->setText(QString::number(NrBoleto));
    const report::TextReport r = banking::boletosTexto(parcelas, Edit5->text(), MemInstrucao->toPlainText());
    report::PreviewWindow::preview(r.document(), opcoesImpressaoDaEstacao(), QStringLiteral("Prévia do boleto"), this);
}

void T_frmImpBol::ImprimirEnvelopes(const QVector<banking::ParcelaBoleto>& parcelas)
{
    banking::Remetente rem;
    const bool comRemetente = Chkremetente->isChecked();
    if (comRemetente) {
        const bool ok = ui::comErroMostrado([&] {
            const DataSet d = conexao().select(QStringLiteral("select fantasia, endereco, numero, cidade, estado, cnpj"
                                                              " from filiais where codigofilial = :f"),
                                               {{QStringLiteral("f"), glb_filial}});
            // Without a branch row, rem keeps its default values, and envelopes still receives it
            // because comRemetente decides that.
            if (d.isEmpty())
                return;
            auto t = [&](const char* n) { return d.field(0, QLatin1String(n)).asString(); };
            // The values are assigned by position, so their order must match the member order of
            // Remetente.
            rem = {t("fantasia"), t("endereco"), t("numero"), t("cidade"), t("estado"), t("cnpj")};
        });
        conexao().close();
        if (!ok)
            return;
    }
    // A null pointer stands for no sender. Otherwise the pointer refers to the local rem, which
    // lives until the method ends.
    const report::TextReport r = banking::envelopes(parcelas, comRemetente ? &rem : nullptr);
    report::PreviewWindow::preview(r.document(), opcoesImpressaoDaEstacao(), QStringLiteral("Previa das envelopes"), this);
}

void T_frmImpBol::ImprimirEtiquetas(const QVector<banking::ParcelaBoleto>& parcelas)
{
    report::PreviewWindow::preview(banking::etiquetas(parcelas), opcoesImpressaoDaEstacao(),
                                   QStringLiteral("Etiquetas - modelo 5"), this);
}
