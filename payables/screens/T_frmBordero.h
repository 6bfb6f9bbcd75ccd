#pragma once
// "Relação de Vendas - Bordero": the term of the documents a shop hands its finance company, printed
// for a period, a branch, a finance company and the ticked sale classes. The main menu shows it; the
// financial closing keeps one hidden, mirrors its ticked classes into it and runs its print.

#include "payables/Bordero.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class T_frmBordero : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmBordero(QWidget* parent = nullptr);

    QDateEdit *Data1, *Data2;
    QComboBox *cboFilial, *cboFinanceira;
    QListWidget* ListaClasse;
    QPushButton* btMarcaTodasClass;
    QCheckBox* ChkReneg;
    QComboBox* cbobordero;
    QCheckBox *chkimpostos, *chkDesconto;
    QPushButton *btImprimir, *btRefazer, *BitBtn1;

    QString mensagem;
    // The figures of the last print.
    const payables::Bordero& bordero() const { return bordero_; }

    // The window's own road: dates, branches, finance companies and classes of the logged-in branch.
    void FormShow();
    void cboFilialChange();
    void ListaClasseClick(QListWidgetItem* item);
    void btMarcaTodasClassClick();
    void ChkRenegClick();
    void btRefazerClick();
    // The print: checks, the figures, the term in its preview, then "&Refazer...".
    void btImprimirClick();

    // The closing's road. The class list of a branch ("Todas": every class code once).
    void carregarClasses(const QString& filial);
    // Ticks the class of this code as the closing ticks it (and enables "&Imprimir").
    void marcarClasse(const QString& codigo);
    // Unticks every class ("Limpar" of the closing).
    void limparClasses();
    // The choices the closing hands over before it runs the print.
    void preparar(const QDate& inicio, const QDate& fim, const QString& filial, const QString& financeira,
                  const QString& realizados);
    // The ticked class codes, in list order.
    QStringList classesMarcadas() const;

protected:
    void primeiraExibicao() override;

private:
    void aviso(const QString& texto, QChar tipo);
    void carregarFiliais();
    void carregarFinanceiras();
    QString filial() const;
    void travar(QListWidgetItem* item);

    payables::Bordero bordero_;
};
