-- Invoices: the series of each branch with their last issued number, the natures of operation of each
-- branch, the complementary texts printed in an invoice's additional information, the items of the
-- issued invoices, and the invoice columns of the sale documents.

-- One row per series and branch: sequencial is the number of the last invoice issued in the series.
-- A series number is unique within its branch.
CREATE TABLE IF NOT EXISTS serienf (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  serie VARCHAR(3) NOT NULL DEFAULT '',
  descricao VARCHAR(20) NOT NULL DEFAULT '',
  sequencial INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_serienf_filial_serie (codigofilial, serie)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The natures of operation a branch offers in its invoices.
CREATE TABLE IF NOT EXISTS naturezanf (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  naturezaoperacao VARCHAR(40) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  KEY ix_naturezanf_filial (codigofilial, naturezaoperacao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Complementary texts, shared by every branch, listed by id.
CREATE TABLE IF NOT EXISTS infocomplementarnf (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The items of the issued invoices: the columns of the work item rows (so that the same column list
-- copies rows between vendas, venda, vendaarquivo and vendanf), linked to the invoice by NotaFiscal,
-- serieNF and codigofilial.
CREATE TABLE IF NOT EXISTS vendanf LIKE vendas;
CALL CompletarColunasComo('vendanf', 'vendas');
ALTER TABLE vendanf ADD INDEX IF NOT EXISTS ix_vendanf_nota (codigofilial, serieNF, NotaFiscal);

-- The sale document's invoice: the series and number issued for it, and the fiscal-coupon counter of a
-- document sold with a coupon (an invoice of such a document refers to the coupon).
ALTER TABLE contdocs
  ADD COLUMN IF NOT EXISTS serienf VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nrnotafiscal INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ecfcontadorcupomfiscal VARCHAR(6) NOT NULL DEFAULT '';

-- The issued invoices, one row per invoice of a sale document, as the accounting export reads them
-- (its CFOP, freight, insurance and other expenses) through the shared head of invoice sums.
CREATE TABLE IF NOT EXISTS contnfsaida (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  documento INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  cfop VARCHAR(5) NOT NULL DEFAULT '',
  totalnf DECIMAL(15,4) NOT NULL DEFAULT 0,
  basecalculo DECIMAL(15,4) NOT NULL DEFAULT 0,
  totalicms DECIMAL(15,4) NOT NULL DEFAULT 0,
  basecalculoICMSST DECIMAL(15,4) NOT NULL DEFAULT 0,
  totalICMSST DECIMAL(15,4) NOT NULL DEFAULT 0,
  TotalProduto DECIMAL(15,4) NOT NULL DEFAULT 0,
  totalfrete DECIMAL(15,4) NOT NULL DEFAULT 0,
  totalseguro DECIMAL(15,4) NOT NULL DEFAULT 0,
  totaldesconto DECIMAL(15,4) NOT NULL DEFAULT 0,
  basecalculoipi DECIMAL(15,4) NOT NULL DEFAULT 0,
  totalipi DECIMAL(15,4) NOT NULL DEFAULT 0,
  despesasacessorias DECIMAL(15,4) NOT NULL DEFAULT 0,
  KEY ix_contnfsaida_documento (documento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
