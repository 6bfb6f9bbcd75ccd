-- Stock control: the adjustment lines written by the product register's stock panel, the retained
-- goods (consignment, technical assistance, damaged) and the companies that receive them.

-- One line per stock correction of a product at a branch.
CREATE TABLE IF NOT EXISTS acerto (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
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
  origem VARCHAR(20) NOT NULL DEFAULT '',
  encerrado CHAR(1) NOT NULL DEFAULT 'N',
  notafiscal VARCHAR(10) NOT NULL DEFAULT '',
  KEY acerto_produto (codigofilial, codigo, data)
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
