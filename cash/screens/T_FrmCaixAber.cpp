/*
 * Lists the registers that are open and opens the cash report or the document list for the chosen
 * one. The chosen operator is handed over through the globals glb_operador and glb_filial, which a
 * guard object swaps while the other window is up and restores afterwards. Whatever depends on the
 * person logged in, such as rights and branch, therefore has to be read before the swap. After
 * either window closes, the list is read again.
 */
#include "cash/screens/T_FrmCaixAber.h"

#include "cash/ConsultasCaixa.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace caixas_abertos {

// Puts the chosen register's operator (and branch) into the globals and gives the logged-in ones
// back when it goes out of scope, whatever happens meanwhile.
class TrocaRegistro {
public:
    // The initializer list saves both globals before the body overwrites them. A null filial
    // leaves the logged-in branch in place.
    TrocaRegistro(const QString& operador, const QString* filial) : operador_(glb_operador), filial_(glb_filial)
    {
        glb_operador = operador;
        if (filial)
            glb_filial = *filial;
    }
    ~TrocaRegistro()
    {
        glb_operador = operador_;
        glb_filial = filial_;
    }
    // A copy would write the saved values back a second time, at the end of its own life, so
    // copying is ruled out.
    TrocaRegistro(const TrocaRegistro&) = delete;
    TrocaRegistro& operator=(const TrocaRegistro&) = delete;

private:
    QString operador_, filial_;
};

} // namespace caixas_abertos

T_FrmCaixAber::T_FrmCaixAber(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    lblTitulo = new QLabel(QStringLiteral("Fechamento diário dos caixas"), this);
    QFont fonte = lblTitulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 3);
    lblTitulo->setFont(fonte);

    DBGrid1 = new QTableView(this);
    modelo = new DataSetModel(this);
    // selecionado() reads operador and CodigoFilial from the same rows, so these two names are
    // needed beyond the display.
    modelo->setColumns({{QStringLiteral("EnderecoIP"), QStringLiteral("IP Máquina")},
                        {QStringLiteral("operador"), QStringLiteral("Operador")},
                        {QStringLiteral("CodigoFilial"), QStringLiteral("Filial")},
                        {QStringLiteral("data"), QStringLiteral("Data")}});
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    // With this policy Qt builds the right-click menu from the actions added to the grid, so no
    // menu code is needed.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* fecharEste = new QAction(QStringLiteral("Fechar este caixa"), DBGrid1);
    DBGrid1->addAction(fecharEste);

    CheckBox1 = new QCheckBox(QStringLiteral("Todas as filiais"), this);
    btFecharCaixa = new QPushButton(QStringLiteral("&Valores/Fechar"), this);
    BitBtn4 = new QPushButton(QStringLiteral("Ver &cupons"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Sair"), this);
    lblQuantidade = new QLabel(this);
    // The document list is another subsystem's window; without it there is nothing to show.
    BitBtn4->setEnabled(bool(T_FrmRelCaixa::listaDocumentos));

    auto* l = new QVBoxLayout(this);
    l->addWidget(lblTitulo);
    l->addWidget(DBGrid1);
    auto* lb = new QHBoxLayout;
    lb->addWidget(CheckBox1);
    lb->addWidget(lblQuantidade);
    lb->addStretch();
    lb->addWidget(btFecharCaixa);
    lb->addWidget(BitBtn4);
    lb->addWidget(BitBtn2);
    l->addLayout(lb);

    connect(CheckBox1, &QCheckBox::clicked, this, &T_FrmCaixAber::CheckBox1Click);
    connect(btFecharCaixa, &QPushButton::clicked, this, &T_FrmCaixAber::btFecharCaixaClick);
    // The menu entry and the button share one slot and so go through the same checks.
    connect(fecharEste, &QAction::triggered, this, &T_FrmCaixAber::btFecharCaixaClick);
    connect(BitBtn4, &QPushButton::clicked, this, &T_FrmCaixAber::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &T_FrmCaixAber::BitBtn2Click);
}

void T_FrmCaixAber::primeiraExibicao()
{
    FormShow();
}

// Loads the list and returns its number of lines, which the callers may show. An empty branch text
// asks for all branches. The first line is selected so that the buttons have a register to work on
// at once.
int T_FrmCaixAber::ler(bool todasFiliais)
{
    // One line per operator; the values of the operator's first line.
    modelo->setDataSet(cash::caixasAbertosPorOperador(_dm3().ConnecDm3, todasFiliais ? QString() : glb_filial));
    if (modelo->rowCount() > 0)
        DBGrid1->selectRow(0);
    return modelo->rowCount();
}

void T_FrmCaixAber::FormShow()
{
    lblQuantidade->setText(QString::number(ler(false)) + QStringLiteral(" Caixas abertos "));
}

void T_FrmCaixAber::CheckBox1Click()
{
    lblQuantidade->setText(QString::number(ler(CheckBox1->isChecked())) + QStringLiteral(" Caixas abertos ."));
}

// Gives the operator and branch of the current line, or of the first one when no line is current.
// With an empty list it returns false and leaves both arguments as they were.
bool T_FrmCaixAber::selecionado(QString& operador, QString& filial) const
{
    if (modelo->rowCount() == 0)
        return false;
    int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    const DataSet& d = modelo->dataSet();
    operador = d.field(linha, QStringLiteral("operador")).asString();
    filial = d.field(linha, QStringLiteral("CodigoFilial")).asString();
    return true;
}

void T_FrmCaixAber::btFecharCaixaClick()
{
    QString operador, filial;
    if (!selecionado(operador, filial)) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum caixa selecionado!"), QLatin1Char('E'), {mbOk});
        return;
    }
    // The rights are the logged-in operator's, read before the globals name the register.
    if (!acesso::temDireito(QStringLiteral("relcaixa"))) {
        T_frmMensagens::Mensagem(QStringLiteral("Você não pode visualizar relatórios de caixa!"), QLatin1Char('E'),
                                 {mbOk});
        return;
    }
    // Manager right and branch are kept here because glb_operador and glb_filial name the chosen
    // register once the swap below is made.
    const bool gerente = acesso::temDireito(QStringLiteral("gerente"));
    const QString filialLogada = glb_filial;
    // The callback is optional. It gets the same report type, "O", that the report window is built
    // with.
    if (definirTiporel)
        definirTiporel(QStringLiteral("O"));
    {
        // Declared before the window, so it is destroyed after it: the report window lives
        // entirely under the chosen operator and branch, its destructor included.
        caixas_abertos::TrocaRegistro troca(operador, &filial);
        T_FrmRelCaixa f(QStringLiteral("O"), this);
        // Closing is left to a manager of the register's own branch: logged in at branch 1, even a
        // manager gets the button disabled for a register of branch 2.
        if (filial != filialLogada || !gerente)
            f.bitencerrar->setEnabled(false);
        f.confirmar = false;
        f.showModal();
    }
    // The register may have been closed in that window, so its line may be gone.
    ler(false);
}

void T_FrmCaixAber::BitBtn4Click()
{
    QString operador, filial;
    // Returns without a message, unlike btFecharCaixaClick. The list function is tested again
    // because calling an empty one would fail.
    if (!selecionado(operador, filial) || !T_FrmRelCaixa::listaDocumentos)
        return;
    {
        // Only the operator is swapped here; the documents are listed with the logged-in branch
        // still in glb_filial.
        caixas_abertos::TrocaRegistro troca(operador, nullptr);
        T_FrmRelCaixa::listaDocumentos(this, false, false);
    }
    ler(false);
}

void T_FrmCaixAber::BitBtn2Click()
{
    reject();
}
