/*
 * Builds the dialog that reads a supplier's NF-e XML and shows its header and items; it writes
 * nothing to the database. btnEscolherXMLClick picks a file and passes it to lerArquivo, which
 * fills nota_, arquivo_ and the fields together, and the caller reads the first two after the
 * dialog closes. BitBtn3Click runs the configured program to put an XML into pastaXml(), so the
 * user still has to choose the file afterwards. The entry CFOP is checked against its loaded list
 * when the field is left and again in BitBtn2Click, the path that accepts the dialog.
 */
#include "purchasing/screens/T_frmImportacaoNFe.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/ValidaCPFCNPJ.h"
#include "platform/files/Paths.h"
#include "platform/ui/EncherLista.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/ItensEntrada.h"
#include "purchasing/RecuperacaoXml.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The field shows what the XML said, so it is read-only and takes no focus from Tab or the mouse.
QLineEdit* leitura(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// NoInsert keeps typed text from becoming a list item. txtCfopEntExit depends on that, since it
// accepts a code that matches an item.
QComboBox* combo(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

} // namespace

T_frmImportacaoNFe::T_frmImportacaoNFe(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmImportacaoNFe"));
    setWindowTitle(QStringLiteral("Importação XML de nota fiscal eletrônica para entrada de itens"));
    setFocusColouring(true);
    resize(900, 560);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(windowTitle(), this));

    auto* topo = new QFormLayout;
    cboFilial = combo(this, "cboFilial");
    cboFilial->lineEdit()->setMaxLength(60);
    // Only the text is set here; the list itself is read when the field is entered.
    cboFilial->setEditText(glb_filial);
    topo->addRow(QStringLiteral("Entrada na Filial"), cboFilial);
    txtCfopEnt = combo(this, "txtCfopEnt");
    topo->addRow(QStringLiteral("CFOP Entrada:"), txtCfopEnt);
    txtEmitente = leitura(this, "txtEmitente");
    topo->addRow(QStringLiteral("Emitente:"), txtEmitente);
    auto* linha = new QHBoxLayout;
    txtDataEmi = leitura(this, "txtDataEmi");
    txtNotaFiscalNumero = leitura(this, "txtNotaFiscalNumero");
    txtNotaFiscalSerie = leitura(this, "txtNotaFiscalSerie");
    totalItens = leitura(this, "totalItens");
    linha->addWidget(new QLabel(QStringLiteral("Emissão:"), this));
    linha->addWidget(txtDataEmi);
    linha->addWidget(new QLabel(QStringLiteral("Nota Fiscal:"), this));
    linha->addWidget(txtNotaFiscalNumero);
    linha->addWidget(new QLabel(QStringLiteral("Série:"), this));
    linha->addWidget(txtNotaFiscalSerie);
    linha->addWidget(new QLabel(QStringLiteral("Total da Nota:"), this));
    linha->addWidget(totalItens);
    topo->addRow(linha);
    raiz->addLayout(topo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A view does not take ownership of its delegate, so the grid is passed as the parent that
    // frees it.
    DBGrid1->setItemDelegate(new ui::GridDelegate(DBGrid1));
    // The six columns stand in the same order as the tags lerArquivo reads for each item; change
    // both together.
    modelo_ = new QStandardItemModel(0, 6, this);
    modelo_->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un"),
                                        QStringLiteral("Quantidade"), QStringLiteral("Unitário"),
                                        QStringLiteral("Total")});
    DBGrid1->setModel(modelo_);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    raiz->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    Label6 = new QLabel(QStringLiteral("Após recupear o XML \n(clique no botão escolher XML)\npara pegar os dados da NFe."),
                        this);
    BitBtn3 = new QPushButton(QStringLiteral("Recuperar XML apartir da chave  de acesso"), this);
    BitBtn3->setToolTip(QStringLiteral("Recuperar os dados da NFe "));
    // Decided once, when the dialog is built. BitBtn3Click reads the setting again before it uses
    // it.
    BitBtn3->setEnabled(!recuperacao_xml::programaConfigurado().isEmpty());
    btnEscolherXML = new QPushButton(QStringLiteral("&Escolher XML"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Sair"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    btnEscolherXML->setObjectName(QStringLiteral("btnEscolherXML"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Push buttons in a dialog are auto-default, and Enter in a field would click one of them.
    for (QPushButton* b : {BitBtn3, btnEscolherXML, BitBtn2})
        b->setAutoDefault(false);
    botoes->addWidget(BitBtn3);
    botoes->addWidget(Label6);
    botoes->addStretch();
    botoes->addWidget(btnEscolherXML);
    botoes->addWidget(BitBtn2);
    raiz->addLayout(botoes);

    conferencias_ = new ui::ConferenciaCampos(this);
    conferencias_->conferirAoSair(txtCfopEnt, [this] { return txtCfopEntExit(); });
    // "Sair" is left out of the check on leaving the field because BitBtn2Click runs that check
    // itself.
    conferencias_->semConferenciaPara(BitBtn2);
    new ui::EntradaNoCampo(cboFilial, [this] { cboFilialEnter(); });
    new ui::EntradaNoCampo(txtCfopEnt, [this] { txtCfopEntEnter(); });
    connect(btnEscolherXML, &QPushButton::clicked, this, &T_frmImportacaoNFe::btnEscolherXMLClick);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmImportacaoNFe::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmImportacaoNFe::BitBtn3Click);
    setTabOrder(cboFilial, txtCfopEnt);
    setTabOrder(txtCfopEnt, btnEscolherXML);
    setTabOrder(btnEscolherXML, BitBtn2);
    cboFilial->setFocus();
}

// The chooser starts in the folder that recuperar is given, so a recovered XML is found where the
// user is sent to look.
QString T_frmImportacaoNFe::pastaXml()
{
    return paths::map(QStringLiteral("C:\\vorudavara\\tolv.net\\importacao\\nfe"));
}

void T_frmImportacaoNFe::cboFilialEnter()
{
    ui::comErroMostrado([&] {
        const DataSet d = _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais order by "
                                                               "codigofilial"));
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                     d.field(i, QStringLiteral("descricao")).asString();
        ui::encherLista(cboFilial, l);
    });
}

void T_frmImportacaoNFe::txtCfopEntEnter()
{
    // Read again at each entry to the field, so the list follows the table.
    ui::comErroMostrado([&] { ui::encherLista(txtCfopEnt, itens_entrada::cfopsEntrada(_dm4().ConnecDm4)); });
}

// Compares the first five characters of the text with those of each item, so the description need
// not match. With an item starting "1.102", the text "1.102" passes and "1.10" does not.
bool T_frmImportacaoNFe::txtCfopEntExit()
{
    // The list is still empty if the field was never entered; without this load every code would
    // be refused.
    if (txtCfopEnt->count() == 0)
        txtCfopEntEnter();
    const QString codigo = txtCfopEnt->currentText().left(5);
    for (int i = 0; i < txtCfopEnt->count(); ++i)
        if (!codigo.trimmed().isEmpty() && txtCfopEnt->itemText(i).left(5) == codigo)
            return true;
    T_frmMensagens::Mensagem(QStringLiteral("CFOP não encontrado !!"), u'I', {mbOk});
    txtCfopEnt->setFocus();
    return false;
}

// The old invoice is dropped before the new file is parsed, so after a failed read nota() is empty
// and the fields are blank, and the caller cannot import the earlier file by mistake.
bool T_frmImportacaoNFe::lerArquivo(const QString& caminho)
{
    // A second file replaces everything read from the first.
    nota_.reset();
    arquivo_.clear();
    modelo_->removeRows(0, modelo_->rowCount());
    for (QLineEdit* e : {txtEmitente, txtDataEmi, txtNotaFiscalNumero, txtNotaFiscalSerie, totalItens})
        e->clear();
    try {
        nota_ = nfexml::lerArquivo(caminho);
    } catch (const nfexml::ErroLeitura& e) {
        T_frmMensagens::Mensagem(e.mensagem(), u'C', {mbOk});
        return false;
    }
    // Set only after the parse succeeded, so arquivo_ and nota_ are either both filled or both
    // empty.
    arquivo_ = caminho;
    const nfexml::NotaLida& n = *nota_;
    const QString emissao = n.ide.value(QStringLiteral("dEmi"));
    txtEmitente->setText(n.emitente.value(QStringLiteral("xNome")));
    // Cuts the date out by position: "2024-03-15" gives "15", "03" and "2024", shown as
    // 15/03/2024. Anything after the tenth character, such as a time, is dropped.
    txtDataEmi->setText(emissao.mid(8, 2) + QLatin1Char('/') + emissao.mid(5, 2) + QLatin1Char('/') + emissao.left(4));
    txtNotaFiscalNumero->setText(n.ide.value(QStringLiteral("nNF")));
    txtNotaFiscalSerie->setText(n.ide.value(QStringLiteral("serie")));
    // This is the invoice's own total from the XML, not a sum of the rows listed below.
    totalItens->setText(n.total.value(QStringLiteral("vNF")));
    for (const nfexml::Registro& r : n.itens) {
        QList<QStandardItem*> linha;
        // These are the keys looked up in each record, so their spelling, capitals included, must
        // stay as the reader stores them. The values are shown as text, with no conversion.
        for (const char* campo : {"cProd", "xProd", "uCOM", "qCom", "vUnCom", "vProd"})
            linha << new QStandardItem(r.value(QString::fromLatin1(campo)));
        modelo_->appendRow(linha);
    }
    return true;
}

void T_frmImportacaoNFe::btnEscolherXMLClick()
{
    // Creates the folder with its missing parents and does nothing if it exists, so the chooser
    // has a place to open.
    QDir().mkpath(pastaXml());
    const QString f =
        ui::escolherArquivo(this, QStringLiteral("XML da NF-e"), QStringLiteral("XML da NF-e (*.xml *.XML)"), pastaXml());
    // Cancelling leaves an invoice read earlier in place, because lerArquivo has not run.
    if (f.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum arquivo selecionado!"), u'A', {mbOk});
        return;
    }
    lerArquivo(f);
}

// The CFOP is required even when no XML was read, but an invoice is not: the dialog can be
// accepted with nota() empty, and the caller has to test for that.
void T_frmImportacaoNFe::BitBtn2Click()
{
    // Blank is tested first so that the user is asked to choose a CFOP instead of being told it
    // was not found.
    if (txtCfopEnt->currentText().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Escolha o CFOP de entrada !!"), u'I', {mbOk});
        txtCfopEnt->setFocus();
        return;
    }
    if (!conferencias_->conferirCampos({txtCfopEnt}))
        return;
    accept();
}

void T_frmImportacaoNFe::BitBtn3Click()
{
    const QString programa = recuperacao_xml::programaConfigurado();
    if (programa.isEmpty())
        return;
    QInputDialog pergunta(this);
    pergunta.setWindowTitle(QStringLiteral("Recuperar XML"));
    pergunta.setLabelText(QStringLiteral("Chave de acesso da NF-e (44 dígitos):"));
    pergunta.setTextValue(QString());
    if (ui::execModal(pergunta) != QDialog::Accepted)
        return;
    // Keeps the digits only, so a key pasted in groups with spaces between them is accepted.
    const QString chave = SomenteDigitos(pergunta.textValue());
    // The key is checked before the external program is started.
    if (!nfexml::chaveValida(chave)) {
        T_frmMensagens::Mensagem(QStringLiteral("Chave NF-e incorreta, verifique. "), u'I', {mbOk});
        return;
    }
    // Override cursors stack, so this call needs its one restore, which comes before any message
    // is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const recuperacao_xml::Resultado r = recuperacao_xml::recuperar(programa, chave, pastaXml());
    QApplication::restoreOverrideCursor();
    if (!r.ok) {
        T_frmMensagens::Mensagem(r.mensagem, u'C', {mbOk});
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("XML recuperado em %1. Clique em \"Escolher XML\" para pegar os dados da "
                                            "NFe.")
                                 .arg(r.arquivo),
                             u'I', {mbOk});
}
