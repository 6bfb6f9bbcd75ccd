#pragma once
// "Importação XML de nota fiscal eletrônica para entrada de itens": the receiving branch, the entry CFOP
// and the supplier's NF-e XML, whose header and items it shows; a button runs the program that fetches
// an XML by its access key. The entry form imports what was read when the window closes.

#include "platform/ui/Form.h"
#include "purchasing/LeitorNFe.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace ui {
class ConferenciaCampos;
}

class T_frmImportacaoNFe : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmImportacaoNFe(QWidget* parent = nullptr);

    QComboBox *cboFilial, *txtCfopEnt;
    QLineEdit *txtEmitente, *txtDataEmi, *txtNotaFiscalNumero, *txtNotaFiscalSerie, *totalItens;
    QTableView* DBGrid1;
    QPushButton *btnEscolherXML, *BitBtn2, *BitBtn3;
    QLabel* Label6;

    // The invoice read from the chosen file; empty until a file was read.
    const std::optional<nfexml::NotaLida>& nota() const { return nota_; }
    const QString& arquivo() const { return arquivo_; }

    void btnEscolherXMLClick();
    void BitBtn2Click();
    void BitBtn3Click();
    // Reads the file and shows its header and items; false (after the message) when it cannot be read.
    bool lerArquivo(const QString& caminho);

    // The folder where the XML files are kept and the dialog starts.
    static QString pastaXml();

private:
    void cboFilialEnter();
    void txtCfopEntEnter();
    bool txtCfopEntExit();

    ui::ConferenciaCampos* conferencias_;
    QStandardItemModel* modelo_;
    std::optional<nfexml::NotaLida> nota_;
    QString arquivo_;
};
