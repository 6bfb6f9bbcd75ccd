/*
 * Builds the price checker file in memory and saves it under a name the user can change. The
 * constructor reads the export folder into pasta; the export joins it to the file name of the
 * chosen layout, asks for confirmation, builds all the bytes and only then opens the save dialog.
 * Each way out after the wait panel appears goes through the lines that hide it and enable the
 * button again.
 */
#include "products/screens/T_frmExportaTermPesquisa.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/files/Paths.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/ExportacoesProdutos.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

T_frmExportaTermPesquisa::T_frmExportaTermPesquisa(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Exportar dados para terminais de consulta "));
    auto* raiz = new QVBoxLayout(this);
    // Read once and kept, so the export proposes the same folder the label shows, even if the
    // setting behind it changes while the screen is open.
    pasta = terminalPesquisa::pastaExportacao();
    lblLocal = new QLabel(QStringLiteral("Local do arquivo : ") + pasta, this);
    raiz->addWidget(lblLocal);

    auto* meio = new QHBoxLayout;
    auto* campos = new QGroupBox(QStringLiteral("Campos"), this);
    auto* lc = new QVBoxLayout(campos);
    chkBarras = new QCheckBox(QStringLiteral("Código de Barras"), campos);
    chkDescricao = new QCheckBox(QStringLiteral("Descrição"), campos);
    chkPreco = new QCheckBox(QStringLiteral("Preço"), campos);
    // These boxes only tell the user which fields go out: they are ticked and disabled, and the
    // export does not read them.
    for (QCheckBox* c : {chkBarras, chkDescricao, chkPreco}) {
        c->setChecked(true);
        c->setEnabled(false);
        lc->addWidget(c);
    }
    meio->addWidget(campos);
    auto* terminal = new QGroupBox(QStringLiteral("Terminal de pesquisa"), this);
    auto* lt = new QVBoxLayout(terminal);
    rbElgin = new QRadioButton(QStringLiteral("ELGIN "), terminal);
    rbGertec = new QRadioButton(QStringLiteral("Busca Preço - GERTEC "), terminal);
    // Radio buttons with the same parent exclude each other, so with one ticked from the start a
    // layout is always chosen, and the export needs to test only rbGertec.
    rbElgin->setChecked(true);
    lt->addWidget(rbElgin);
    lt->addWidget(rbGertec);
    meio->addWidget(terminal);
    raiz->addLayout(meio);

    pnlAguarde = new QFrame(this);
    auto* la = new QVBoxLayout(pnlAguarde);
    la->addWidget(new QLabel(QStringLiteral("Aguarde..."), pnlAguarde));
    ProgressBar1 = new QProgressBar(pnlAguarde);
    la->addWidget(ProgressBar1);
    pnlAguarde->hide();
    raiz->addWidget(pnlAguarde);

    auto* botoes = new QHBoxLayout;
    btExportar = new QPushButton(QStringLiteral("&Exportar"), this);
    btAjuda = new QPushButton(QStringLiteral("Aj&uda"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btExportar->setObjectName(QStringLiteral("btExportar"));
    botoes->addStretch();
    for (QPushButton* b : {btExportar, btAjuda, btFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    connect(btExportar, &QPushButton::clicked, this, &T_frmExportaTermPesquisa::btExportarClick);
    connect(btAjuda, &QPushButton::clicked, this, &T_frmExportaTermPesquisa::btAjudaClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    setFocusColouring(true);
}

// The text is fixed and does not use pasta, so the default folder it names can differ from the one
// shown in the label.
void T_frmExportaTermPesquisa::btAjudaClick()
{
    T_frmMensagens::Mensagem(
        QStringLiteral("O sistema exporta todos os produtos cadastrados da filial para o arquivo do terminal de "
                       "consulta.\r\n\r\nPara escolher a pasta da exportação, crie o arquivo "
                       "caminho_arquivo_pesquisa.txt na pasta do programa com o caminho da pasta (terminado por "
                       "\\).\r\nSem ele, a exportação vai para c:\\vorudavara\\tolv.net\\exportacao\\pesquisa\\ "
                       ".\r\n\r\nPara gravar na pasta de programas do Windows, o sistema precisa ser executado como "
                       "administrador."),
        u'I', {mbOk});
}

void T_frmExportaTermPesquisa::btExportarClick()
{
    const terminalPesquisa::Layout layout =
        rbGertec->isChecked() ? terminalPesquisa::Layout::Gertec : terminalPesquisa::Layout::Elgin;
    // The two parts are joined with no separator added, so pasta has to end with one: "c:\dados\"
    // and "produtos.txt" give "c:\dados\produtos.txt".
    const QString proposto = pasta + terminalPesquisa::nomeArquivo(layout);
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma exportação dos produtos para   '") + proposto +
                                      QStringLiteral("' ?"),
                                  u'Q', {mbSim, mbNao}))
        return;
    QByteArray bytes;
    // The content is built before the panel is shown or a file is opened, so a failure here can
    // simply return with nothing to restore.
    if (!ui::comErroMostrado([&] { bytes = terminalPesquisa::montar(_dm().ConnecDm, glb_filial, layout); }))
        return;
    pnlAguarde->show();
    btExportar->setEnabled(false);
    // With a maximum of 1 and a value of 1 the bar is full at once; it signals that work is under
    // way and does not measure it.
    ProgressBar1->setMaximum(1);
    ProgressBar1->setValue(1);
    // Painting is forced here because this handler is still running and the normal repaint would
    // wait for the event loop.
    repaint();
    relogio::esperar(50);

    QString nome = ui::escolherArquivoSalvar(this, QStringLiteral("Salvar arquivo"), QStringLiteral("*.txt"),
                                             QStringLiteral("txt"), paths::map(proposto));
    // An empty name from the dialog falls back to the proposed path, so a file is still written.
    // caminho has to be worked out before nome is replaced below, since proposto is the unmapped
    // path, meant for the messages, and not the one to open.
    const QString caminho = nome.isEmpty() ? paths::map(proposto) : nome;
    if (nome.isEmpty())
        nome = proposto;
    // Written aside and renamed: the file is there only when it was written whole.
    QSaveFile arquivo(caminho);
    // The chain stops at the first failure, so commit() runs only when the number of bytes written
    // equals the size built. Without a commit, QSaveFile drops its temporary file and leaves an
    // existing file at caminho as it was.
    const bool gravado = arquivo.open(QIODevice::WriteOnly) && arquivo.write(bytes) == bytes.size() && arquivo.commit();
    pnlAguarde->hide();
    btExportar->setEnabled(true);
    if (gravado)
        T_frmMensagens::Mensagem(QStringLiteral("Produto(s) exportado(s) com sucesso! em \n\r") + nome, u'I', {mbOk});
    else
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao salvar arquivo em \n\r") + nome + QStringLiteral("\r\n") +
                                     arquivo.errorString(),
                                 u'E', {mbOk});
}
