"""The agreement tables' comparison (tests/formats/svg-peer-agreement.py), loaded for the bench's
corpus scripts: SVG is that module, READ_PNG its PNG reader; and the corpus scripts' options and
choice of files."""
import argparse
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


def corpus_options(description, kind):
    """The options every corpus script takes: the program, file names (or their leading parts)
    anywhere among the options, --corpus (../shared/corpus/KIND beside the project), --keep and
    --jobs; the folder to keep pictures in is made."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("files", nargs="*")
    parser.add_argument("--corpus", default=os.path.join(HERE, "..", "..", "shared", "corpus", kind))
    parser.add_argument("--keep")
    parser.add_argument("--jobs", type=int, default=4)
    options = parser.parse_intermixed_args()
    if not os.path.isdir(options.corpus):
        raise SystemExit(f"no folder of {kind.upper()} files at {options.corpus} (name one with --corpus)")
    if options.keep:
        os.makedirs(options.keep, exist_ok=True)
    return options


def corpus_files(options, extension):
    """The corpus's files of that extension, those the options name or all, in order."""
    return sorted(os.path.join(options.corpus, name) for name in os.listdir(options.corpus)
                  if name.lower().endswith(extension)
                  and (not options.files or any(name.startswith(f) for f in options.files)))
