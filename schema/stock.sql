-- Stock control: the adjustment trail and documents, the stock counts, the retained goods
-- (consignment, technical assistance, damaged) and the companies that receive them.

-- One line per stock correction of a product at a branch: the items of an adjustment document
-- (numero > 0) and the trail rows of other operations (numero 0): the product register's stock panel,
-- the zeroing of a stock count, the raw-material correction. origem tells the trail rows apart; rows
-- that do not write it are the product register's ("produtos").
CREATE TABLE IF NOT EXISTS acerto (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  qtdanterior DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtdnova DECIMAL(12,2) NOT NULL DEFAULT 0,
  diferenca DECIMAL(12,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  hora TIME NULL,
  usuario VARCHAR(10) NOT NULL DEFAULT '',
  observacao TEXT NULL,
  numero INT NOT NULL DEFAULT 0,
  origem VARCHAR(15) NOT NULL DEFAULT 'produtos',
  encerrado CHAR(1) NOT NULL DEFAULT 'N',
  notafiscal INT NOT NULL DEFAULT 0,
  KEY acerto_produto (codigofilial, codigo, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Databases made before the adjustment documents: the row key is id, the invoice number a number
-- (the register's rows of then get "produtos" as origin), the origin "produtos" unless written; the
-- columns of the adjustment items.
ALTER TABLE acerto CHANGE COLUMN IF EXISTS inc id INT NOT NULL AUTO_INCREMENT;
DELIMITER $$
CREATE OR REPLACE PROCEDURE AcertoNotaFiscalNumerica()
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = DATABASE()
             AND table_name = 'acerto' AND column_name = 'notafiscal' AND data_type <> 'int') THEN
    UPDATE acerto SET notafiscal = '0' WHERE notafiscal NOT REGEXP '^[0-9]+$';
    UPDATE acerto SET origem = 'produtos' WHERE origem = '';
  END IF;
END$$
DELIMITER ;
CALL AcertoNotaFiscalNumerica();
ALTER TABLE acerto
  MODIFY COLUMN notafiscal INT NOT NULL DEFAULT 0,
  MODIFY COLUMN origem VARCHAR(15) NOT NULL DEFAULT 'produtos',
  ADD COLUMN IF NOT EXISTS qtdprateleiras DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtddeposito DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS grade VARCHAR(20) NOT NULL DEFAULT 'nenhuma',
  ADD COLUMN IF NOT EXISTS custo DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS customedio DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS precovenda DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS acerto_numero (numero),
  ADD KEY IF NOT EXISTS acerto_data (data, origem);

-- Stock adjustment documents: the header; the items are acerto rows carrying its numero.
CREATE TABLE IF NOT EXISTS contacerto (
  numero INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  encerrado CHAR(1) NOT NULL DEFAULT 'N',
  dataencerramento DATE NULL,
  operadorencerramento VARCHAR(10) NOT NULL DEFAULT '',
  nfe VARCHAR(10) NOT NULL DEFAULT '',
  cfop VARCHAR(5) NOT NULL DEFAULT '',
  KEY contacerto_aberto (codigofilial, encerrado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Stock counts: the header, one per count; a branch has at most one open count (encerrado "N").
CREATE TABLE IF NOT EXISTS contbalanco (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  usuario VARCHAR(10) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  encerrado CHAR(1) NOT NULL DEFAULT 'N',
  dataencerramento DATE NULL,
  horaencerramento TIME NULL,
  KEY contbalanco_aberto (codigofilial, encerrado),
  KEY contbalanco_encerramento (dataencerramento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The counted entries of a count (several may name one product). A collector reading whose barcode
-- matches no product keeps codigo NULL until it is deleted.
CREATE TABLE IF NOT EXISTS balanco (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  numero INT NOT NULL DEFAULT 0,
  codigo VARCHAR(20) NULL,
  descricao VARCHAR(50) NULL,
  codigobarras VARCHAR(20) NOT NULL DEFAULT '',
  grade VARCHAR(20) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  quantidadeatual DECIMAL(12,2) NOT NULL DEFAULT 0,
  diferenca DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtdprateleiras DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtddeposito DECIMAL(12,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  usuario VARCHAR(10) NOT NULL DEFAULT '',
  encerrado CHAR(1) NOT NULL DEFAULT 'N',
  dataencerramento DATE NULL,
  horaencerramento TIME NULL,
  custo DECIMAL(14,2) NOT NULL DEFAULT 0,
  customedio DECIMAL(14,2) NOT NULL DEFAULT 0,
  precovenda DECIMAL(12,2) NOT NULL DEFAULT 0,
  KEY balanco_numero (numero, codigo),
  KEY balanco_barras (numero, codigobarras),
  KEY balanco_data (data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Companies that receive retained goods (technical assistance, consignment).
CREATE TABLE IF NOT EXISTS assistenciaprodutos (
  codigo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nome VARCHAR(50) NOT NULL DEFAULT '',
  endereco VARCHAR(50) NOT NULL DEFAULT '',
  bairro VARCHAR(20) NOT NULL DEFAULT '',
  cep VARCHAR(10) NOT NULL DEFAULT '',
  cidade VARCHAR(20) NOT NULL DEFAULT '',
  estado VARCHAR(2) NOT NULL DEFAULT '',
  especialidade VARCHAR(50) NOT NULL DEFAULT '',
  cnpjcpf VARCHAR(18) NOT NULL DEFAULT '',
  telefone1 VARCHAR(15) NOT NULL DEFAULT '',
  telefone2 VARCHAR(15) NOT NULL DEFAULT '',
  telefone3 VARCHAR(15) NOT NULL DEFAULT '',
  fax VARCHAR(15) NOT NULL DEFAULT '',
  contactos VARCHAR(70) NOT NULL DEFAULT '',
  email VARCHAR(60) NOT NULL DEFAULT '',
  data DATE NULL,
  observacao TEXT NULL,
  site TEXT NULL,
  horarioatendimento VARCHAR(100) NOT NULL DEFAULT '',
  pathlogo TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per retention; qtdretorno adds up the units that came back.
CREATE TABLE IF NOT EXISTS produtosretidos (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  produto VARCHAR(50) NOT NULL DEFAULT '',
  quantidade DECIMAL(10,2) NOT NULL DEFAULT 0,
  qtddeposito DECIMAL(11,0) NOT NULL DEFAULT 0,
  data DATE NULL,
  dataretorno DATE NULL,
  qtdretorno DECIMAL(10,2) NOT NULL DEFAULT 0,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  assistencia VARCHAR(50) NOT NULL DEFAULT '',
  previsao DATE NULL,
  contacto VARCHAR(70) NOT NULL DEFAULT '',
  resolvido CHAR(1) NOT NULL DEFAULT 'N',
  tipo VARCHAR(15) NOT NULL DEFAULT '',
  custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  customedio DECIMAL(14,5) NOT NULL DEFAULT 0,
  preco DECIMAL(14,2) NOT NULL DEFAULT 0,
  baixarestoque CHAR(1) NOT NULL DEFAULT 'N',
  codigocli VARCHAR(6) NOT NULL DEFAULT '',
  obs TEXT NULL,
  KEY produtosretidos_produto (codigofilial, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Transfers between branches, as the goods receipt reads them (the transfer number an entry
-- receives and its destination branch); the transfers screens complete it.
CREATE TABLE IF NOT EXISTS movtransf (
  numero INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Filialdestino VARCHAR(5) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The items of a transfer between branches as the product history reads them: origin, product,
-- quantity and the destination's stock and average cost before and after.
ALTER TABLE movtransf
  ADD COLUMN IF NOT EXISTS filialorigem VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigo VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data DATE NULL,
  ADD COLUMN IF NOT EXISTS custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS preco DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS usuario VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS lancada VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS quantidadeanteriordestino DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS Quantidadeatualizadadestino DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS customedio DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS customediorefeitodestino DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS customedioanteriordestino DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD INDEX IF NOT EXISTS ix_movtransf_origem (codigo, filialorigem, data),
  ADD INDEX IF NOT EXISTS ix_movtransf_destino (codigo, filialdestino, data);

-- One row per product written off: losses ("P"), donations ("D"), consignments ("C"), expired goods
-- ("V") and bonuses ("B"), with the product's costs, price and classification copied on the day; the
-- product history lists them and the sales-by-product report deducts the losses and donations of its
-- period.
CREATE TABLE IF NOT EXISTS produtosperdas (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  produto VARCHAR(50) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtddeposito DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtdprateleiras DECIMAL(12,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  destino VARCHAR(50) NOT NULL DEFAULT '',
  observacao TEXT NULL,
  custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  preco DECIMAL(14,2) NOT NULL DEFAULT 0,
  customedio DECIMAL(14,5) NOT NULL DEFAULT 0,
  tipo CHAR(1) NOT NULL DEFAULT 'P',
  numero INT NOT NULL DEFAULT 0,
  datavencimento DATE NULL,
  lote VARCHAR(20) NULL,
  grupo VARCHAR(30) NOT NULL DEFAULT '',
  subgrupo VARCHAR(30) NOT NULL DEFAULT '',
  situacao VARCHAR(15) NOT NULL DEFAULT '',
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  fabricante VARCHAR(30) NOT NULL DEFAULT '',
  classe VARCHAR(4) NOT NULL DEFAULT '',
  secao VARCHAR(20) NOT NULL DEFAULT '',
  codigocliente INT NOT NULL DEFAULT 0,
  cliente VARCHAR(50) NOT NULL DEFAULT '',
  icms INT NOT NULL DEFAULT 0,
  tributacao VARCHAR(2) NOT NULL DEFAULT '',
  ipi INT NOT NULL DEFAULT 0,
  cofins DECIMAL(7,3) NOT NULL DEFAULT 0,
  pis DECIMAL(7,3) NOT NULL DEFAULT 0,
  percentualRedBaseCalcICMS DECIMAL(7,2) NOT NULL DEFAULT 0,
  cstpis VARCHAR(2) NOT NULL DEFAULT '',
  cstcofins VARCHAR(2) NOT NULL DEFAULT '',
  icmsst DECIMAL(7,2) NOT NULL DEFAULT 0,
  percentualRedBaseCalcICMSST DECIMAL(7,2) NOT NULL DEFAULT 0,
  mvast DECIMAL(9,2) NOT NULL DEFAULT 0,
  aliquotaIPI DECIMAL(7,2) NOT NULL DEFAULT 0,
  KEY ix_produtosperdas_data (data, codigofilial),
  KEY ix_produtosperdas_historico (codigo, codigofilial, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Goods returned to their suppliers (expired or for exchange).
CREATE TABLE IF NOT EXISTS produtosvencidos (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  data DATE NULL,
  encerrado VARCHAR(1) NOT NULL DEFAULT 'N',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  valor DECIMAL(14,2) NOT NULL DEFAULT 0,
  datavencimento DATE NULL,
  numero INT NOT NULL DEFAULT 0,
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  KEY ix_produtosvencidos_historico (codigo, codigofilial, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE balanco ADD INDEX IF NOT EXISTS ix_balanco_historico (codigo, codigofilial, data);
ALTER TABLE transprd ADD INDEX IF NOT EXISTS ix_transprd_historico (codigo, codigofilial, data);
ALTER TABLE transprd ADD INDEX IF NOT EXISTS ix_transprd_destino (codigodestino, codigofilial, data);
