// Anchor until the layer has sources of its own.
