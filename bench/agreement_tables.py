"""The agreement tables' comparison (tests/formats/svg-peer-agreement.py), loaded for the bench's
corpus scripts: SVG is that module, READ_PNG its PNG reader."""
import importlib.machinery
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.join(HERE, "..", "tests", "formats")


def load(name, path):
    loader = importlib.machinery.SourceFileLoader(name, path)
    spec = importlib.util.spec_from_loader(name, loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


SVG = load("svg_peer_agreement", os.path.join(TESTS, "svg-peer-agreement.py"))
READ_PNG = SVG.load_png_reader()
